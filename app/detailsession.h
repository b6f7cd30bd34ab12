#pragma once

#include "output/articledetails.h"
#include "output/links.h"
#include "output/pictures.h"

namespace kx {

class Session;

// The search fields as they stand when the refresh runs.
struct SearchFieldValues
{
    QString id1;
    QString id2;
    QString x;
    bool id2Visible = false;
    QString appStoreCaption;
};

// Feeds the refresh and the link builders from the program's session: host names from the
// settings, the language's shop locale, the catalogue lists. The window and kestrix-cli share it
// so that both build the same addresses.
class DetailSessionSource
{
public:
    // The campaign follows the language the session has now, which is the start language.
    explicit DetailSessionSource(Session& session);

    Session& session() const { return m_session; }
    LinkContext linkContext() const;
    LinkBuilder linkBuilder() const;
    DetailInput input(const ProductNodeData* row, bool keepSearchFields,
                      const SearchFieldValues& fields) const;
    PictureContext pictureContext() const;

    // Puts the length into cut-to-length type codes; the search's rule unless a test replaces it.
    void setFillLength(std::function<QString(const QString&, const QString&)> fill)
    {
        m_fillLength = std::move(fill);
    }

private:
    Session& m_session;
    int m_startLanguage;
    LinkHosts m_hosts;
    std::function<QString(const QString&, const QString&)> m_fillLength;
};

// The links kestrix-cli prints, by name, in order.
QList<QPair<QString, QString>> namedLinks(const DetailState& state);

} // namespace kx
