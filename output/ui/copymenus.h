#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QMenu;
class QTimer;
class QWidget;

namespace kx {

class CopyController;
class CopySource;
struct DisplayedArticle;
struct ReportWords;

// The copy menus of the detail area (part number, type code, description, additional
// information, quick datasheet) with their items named as the window's handlers know them.
// Before a menu opens, every item's caption previews what it copies.
class CopyMenus : public QObject
{
    Q_OBJECT
public:
    CopyMenus(CopyController& controller, CopySource& source, QWidget* parent);

    QMenu* partNoMenu() const { return m_partNo; }
    QMenu* typeCodeMenu() const { return m_typeCode; }
    QMenu* descriptionMenu() const { return m_description; }
    // Slot 1..9.
    QMenu* addInfoMenu(int slot) const;
    QMenu* quickDataMenu() const { return m_quickData; }
    // The picture menus of the photo and the symbol.
    QMenu* photoMenu() const { return m_photo; }
    QMenu* symbolMenu() const { return m_symbol; }
    // The menu of BtnCopyAll: the report, Outlook, table line, Outlook table, Word table.
    QMenu* copyAllMenu() const { return m_copyAll; }
    // PopupMenuSearch (the product page of the search) and PopupMenuSearchForOnline (the
    // support-portal search): copy, Outlook and the browsers, each through SendLink.
    QMenu* searchMenu() const { return m_search; }
    QMenu* onlineSearchMenu() const { return m_onlineSearch; }

    // CopyID1MatchCode is offered in internal mode only.
    void setInternalMode(bool on) { m_internal = on; }
    // CopyA4 / CopyA4O add the alternatives to the product list's selection first.
    // Opens an address with the browser of the settings (the alternatives comparison).
    void setOpenLink(std::function<void(const QString&)> open) { m_openLink = std::move(open); }
    // MNUAlternativesCAD<i>: the 3-D comparison of the shown article (first) with an alternative.
    void setCompareCad(std::function<void(const QString& shown, const QString& alternative)> compare)
    {
        m_compareCad = std::move(compare);
    }
    void setSelectAlternatives(std::function<void(const QStringList&)> select)
    {
        m_selectAlternatives = std::move(select);
    }

    // A click on LabelPartNo, LabelTypeCode, LabelDESCRIPTION or Label_Add_Info<i> below the
    // given panel opens that label's menu at the pointer, a double click on the first three
    // copies the label's text (LabelDblClickToCopy); the context menu of the photo, the symbol,
    // the quick datasheet and LabelSearchSP is their copy menu.
    void attachToLabels(QWidget* panel);
    // The context menu of `widget` becomes PopupMenuSearch.
    void attachSearchMenu(QWidget* widget);

    // Refreshes the captions and visibility of a menu's items (run before it opens).
    void refresh(QMenu* menu);
    // The alternatives of information column 4 in its menu: copy items, compare items.
    void refreshAlternatives(QMenu* menu, const DisplayedArticle& article, const ReportWords& words);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMenu* addMenu(const QString& name);
    void addShortItem(QMenu* menu, const QString& name, int which, int tag = 1);
    void addReportItems(QMenu* menu, const QString& suffix);
    void addSendLinkItems(QMenu* menu, const QString& suffix, void (CopyController::*send)(int));
    void attachContextMenu(QWidget* widget, QMenu* menu);
    void popupLabelMenu();

    CopyController& m_controller;
    CopySource& m_source;
    QMenu* m_partNo = nullptr;
    QMenu* m_typeCode = nullptr;
    QMenu* m_description = nullptr;
    QMenu* m_addInfo[9] = {};
    QMenu* m_quickData = nullptr;
    QMenu* m_copyAll = nullptr;
    QMenu* m_photo = nullptr;
    QMenu* m_symbol = nullptr;
    QMenu* m_search = nullptr;
    QMenu* m_onlineSearch = nullptr;
    // A click opens a label's menu only once it is clear that no double click follows.
    QTimer* m_labelClick = nullptr;
    QPointer<QMenu> m_pendingMenu;
    bool m_internal = false;
    std::function<void(const QStringList&)> m_selectAlternatives;
    std::function<void(const QString&)> m_openLink;
    std::function<void(const QString&, const QString&)> m_compareCad;
};

} // namespace kx
