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
    int selectedKey = -1; // the key chosen in the additional-search-key box (CustNoCB), -1 none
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
    // The builder for another shop locale (the extra link languages of the parts-list export).
    LinkBuilder linkBuilder(const QString& shopLocale) const;
    DetailInput input(const ProductNodeData* row, bool keepSearchFields,
                      const SearchFieldValues& fields) const;
    // The pictures of the row; a chosen additional search key brings its own photo and symbol.
    PictureContext pictureContext(int keyIndex = -1) const;

    // Puts the length into cut-to-length type codes; the search's rule unless a test replaces it.
    void setFillLength(std::function<QString(const QString&, const QString&)> fill)
    {
        m_fillLength = std::move(fill);
    }

private:
    // A picture file of the data folder: relative names are taken from there.
    QString dataFile(const QString& path) const;

    Session& m_session;
    int m_startLanguage;
    LinkHosts m_hosts;
    std::function<QString(const QString&, const QString&)> m_fillLength;
    // The EPLAN entries are offered (a client program lies in the program folder); start-up
    // decides it once, as it finds the sibling programs once.
    bool m_eplanBasketVisible = false;
};

// The links kestrix-cli prints, by name, in order.
QList<QPair<QString, QString>> namedLinks(const DetailState& state);

} // namespace kx
