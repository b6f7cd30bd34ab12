/*
 * Ties the search bar and the product list view to a SearchEngine, which holds the search field
 * texts in its SearchFields. Each search goes the same way: readFields copies the edit texts into
 * the engine, m_searching is raised while the engine runs, and writeFields copies the engine's
 * texts back. showArticleDetails swaps these copies around a host refresh when it is called inside
 * that window. The event filter turns key events from ID1, ID2, EditX and CustNoCB into live
 * searches, deferred searches, length checks and key choices. The engine is built with a reference
 * to this controller, whose methods forward to the view or to SearchHost.
 */
#include "search/ui/searchcontroller.h"

#include "catalogue/additionalsearchkeys.h"
#include "catalogue/catalogue.h"
#include "search/productlistmodel.h"
#include "search/searchtext.h"
#include "search/ui/productlistview.h"
#include "search/ui/searchbar.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScopeGuard>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QValidator>

namespace kx {

namespace {

const QColor kLengthText(0xFF, 0x96, 0x00);
const QColor kLengthError(0xD0, 0x00, 0x19);

// The search fields show every typed letter in upper case.
class UpperCaseValidator final : public QValidator
{
public:
    using QValidator::QValidator;
    // Rewrites the input in place and never rejects it, so e.g. "ab-12" becomes "AB-12" as it is
    // typed.
    State validate(QString& input, int&) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

// CustNoCB's drop-down: "Key | ID1 | ID2" in three columns with lines between them.
class SearchKeyDelegate final : public QStyledItemDelegate
{
public:
    SearchKeyDelegate(int width1, int width2, QObject* parent)
        : QStyledItemDelegate(parent), m_width1(width1), m_width2(width2)
    {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        // The item text is split on '|'; parts past the third are not drawn, and missing ones
        // leave their columns empty.
        const QStringList parts = opt.text.split(u'|');
        opt.text.clear();
        // Drawing the item with empty text keeps the style's hover and selection background
        // without the raw text.
        opt.widget->style()->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
        const QRect r = option.rect;
        const int left = r.left();
        // E.g. left 0, width1 80 and width2 60 put the text in 2–78, 82–138 and 142 to the right
        // edge, with separator lines at x 80 and 140.
        const QRect columns[3] = {
            QRect(QPoint(left + 2, r.top()), QPoint(left + m_width1 - 2, r.bottom())),
            QRect(QPoint(left + m_width1 + 2, r.top()), QPoint(left + m_width1 + m_width2 - 2, r.bottom())),
            QRect(QPoint(left + m_width1 + m_width2 + 2, r.top()), r.bottomRight()),
        };
        // save and restore keep the pen changes from leaking into later drawing.
        painter->save();
        painter->setPen(opt.palette.color(option.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                                : QPalette::Text));
        for (int i = 0; i < 3 && i < parts.size(); ++i) {
            // Each part is trimmed, so the spaces around the bars of "Key | ID1 | ID2" do not
            // shift the text.
            painter->drawText(columns[i], Qt::AlignVCenter | Qt::AlignLeft, parts[i].trimmed());
        }
        painter->setPen(opt.palette.color(QPalette::Mid));
        painter->drawLine(left + m_width1, r.top(), left + m_width1, r.bottom());
        painter->drawLine(left + m_width1 + m_width2, r.top(), left + m_width1 + m_width2, r.bottom());
        painter->restore();
    }

private:
    int m_width1;
    int m_width2;
};

void setLengthColours(QLineEdit* edit, const QColor& text, const QColor& background)
{
    // The colours go in as #rrggbb names through a style sheet that replaces any earlier one on
    // the edit.
    edit->setStyleSheet(
        QStringLiteral("QLineEdit { color: %1; background: %2; }").arg(text.name(), background.name()));
}

} // namespace

SearchController::SearchController(ProductList& list, const ProductListExtensions& extensions,
                                   const Catalogue& catalogue, SearchBar* searchBar, ProductListView* view,
                                   OnlineSearchSteps& online, SearchHost& host, QObject* parent)
    : QObject(parent), m_list(list), m_catalogue(catalogue), m_searchBar(searchBar), m_view(view),
      m_host(host)
{
    // The engine is owned by m_engine and so is destroyed together with this controller.
    m_engine = std::make_unique<SearchEngine>(list, extensions, catalogue, *this, online);
    for (QLineEdit* edit : {searchBar->editId1(), searchBar->editId2()}) {
        // Parented to the edit, which owns the validator.
        edit->setValidator(new UpperCaseValidator(edit));
        // SearchBar filters these edits as well, for double clicks; this filter handles only key
        // events.
        edit->installEventFilter(this);
    }
    searchBar->editId2()->setPlaceholderText(QStringLiteral("ID2"));
    // Lengths are at most four characters.
    searchBar->editX()->setMaxLength(4);
    searchBar->editX()->installEventFilter(this);
    setLengthColours(searchBar->editX(), kLengthText, Qt::white);
    searchBar->custNoBox()->installEventFilter(this);
    connect(searchBar->custNoBox(), &QComboBox::activated, this, &SearchController::chooseSearchKey);
    connect(searchBar->keyDocumentationButton(), &QToolButton::clicked, this,
            &SearchController::keyDocumentationClick);
    connect(view, &QTreeView::expanded, this, [this](const QModelIndex& index) {
        // Expansion in the view is mirrored into the ProductList row that rowAt maps the index to.
        m_list.setExpanded(m_view->productModel()->rowAt(index), true);
    });
    connect(view, &QTreeView::collapsed, this, [this](const QModelIndex& index) {
        m_list.setExpanded(m_view->productModel()->rowAt(index), false);
    });
    // Reads the hint SearchBar put on EditID1, so the bar must be built first; productKeyFound
    // restores it and productKeyNotFound extends it.
    m_searchHint = searchBar->editId1()->placeholderText();
}

SearchController::~SearchController() = default;

void SearchController::setSearchKeys(const AdditionalSearchKeys* keys)
{
    // Keys that are null or not loaded count as none: the box and the add button hide, and the
    // documentation button is emptied and hidden.
    m_keys = keys && keys->loaded() ? keys : nullptr;
    QComboBox* box = m_searchBar->custNoBox();
    box->clear();
    box->setVisible(m_keys != nullptr);
    m_searchBar->addToSearchKeysButton()->setVisible(m_keys != nullptr);
    QToolButton* documentation = m_searchBar->keyDocumentationButton();
    documentation->setText(m_keys ? m_keys->documentation() : QString());
    // The documentation button shows only when the keys carry documentation text.
    documentation->setVisible(m_keys && !m_keys->documentation().isEmpty());
    if (!m_keys) {
        return;
    }
    for (const AddSearchKey& key : m_keys->keys()) {
        box->addItem(key.boxItemText());
    }
    box->setPlaceholderText(m_keys->description());
    // No entry is chosen after filling, so the box shows the description as its placeholder.
    box->setCurrentIndex(-1);
    box->setItemDelegate(new SearchKeyDelegate(m_keys->columnWidth1(), m_keys->columnWidth2(), box));
    // The popup is at least as wide as both fixed columns plus 150 pixels, which leaves room for
    // the third column.
    box->view()->setMinimumWidth(m_keys->columnWidth1() + m_keys->columnWidth2() + 150);
}

void SearchController::readFields()
{
    SearchFields& f = m_engine->fields();
    f.id1 = m_searchBar->editId1()->text();
    f.id2 = m_searchBar->editId2()->text();
    f.x = m_searchBar->editX()->text();
    f.id2Visible = m_searchBar->secondLineVisible();
}

void SearchController::writeFields()
{
    const SearchFields& f = m_engine->fields();
    const auto set = [](QLineEdit* edit, const QString& text) {
        // Writing only changed texts leaves an unchanged edit's cursor, selection and undo history
        // alone, since setText resets them.
        if (edit->text() != text) {
            edit->setText(text);
        }
    };
    set(m_searchBar->editId1(), f.id1);
    set(m_searchBar->editId2(), f.id2);
    set(m_searchBar->editX(), f.x);
    if (f.id2Visible != m_searchBar->secondLineVisible()) {
        m_searchBar->setSecondLineVisible(f.id2Visible);
    }
}

// A template so each step can return its own type, which comes back after writeFields; if the step
// throws, the guard still lowers m_searching but writeFields is skipped.
template <typename F> auto SearchController::withFields(F&& step)
{
    readFields();
    ++m_searching;
    // Also on the way out of an exception, so the window never stays in search mode.
    const auto done = qScopeGuard([this] { --m_searching; });
    auto result = step();
    writeFields();
    return result;
}

void SearchController::runLiveSearch(bool fromSearchField)
{
    withFields([this, fromSearchField] {
        m_engine->runLiveSearch(fromSearchField);
        // Returns a dummy 0 because withFields stores the step's result, and a void result cannot
        // be stored.
        return 0;
    });
}

bool SearchController::runProgramSearch(const std::function<bool(SearchEngine&)>& steps)
{
    // The caller's steps work on the engine directly, between the same read and write of the
    // fields.
    return withFields([&] { return steps(*m_engine); });
}

bool SearchController::identificationCodeSearch(const QString& code)
{
    return withFields([&] { return m_engine->idCodeSearch(code); });
}

bool SearchController::selectProductByQuery(const QString& query, bool selectMode, bool keepSearchText)
{
    return withFields([&] { return m_engine->selectProductByQuery(query, selectMode, keepSearchText); });
}

bool SearchController::eventFilter(QObject* watched, QEvent* event)
{
    // Only key events concern us; checking first also keeps us away from the search bar while
    // it is being destroyed and its fields still send their last events.
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) {
        return QObject::eventFilter(watched, event);
    }
    QLineEdit* id1 = m_searchBar->editId1();
    QLineEdit* id2 = m_searchBar->editId2();
    QLineEdit* x = m_searchBar->editX();
    auto* key = static_cast<QKeyEvent*>(event);
    const bool isReturn = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    const bool press = event->type() == QEvent::KeyPress;

    if (watched == id1 || watched == id2) {
        auto* edit = static_cast<QLineEdit*>(watched);
        if (press) {
            switch (key->key()) {
            // Up and Down hand focus to the product list instead of moving in the edit.
            case Qt::Key_Up:
            case Qt::Key_Down:
                m_view->setFocus();
                return true;
            case Qt::Key_Tab:
                // Tab goes to the quantity, with its text selected, when the host's tool bar is
                // shown, otherwise to the list.
                if (m_host.toolBarVisible()) {
                    m_searchBar->quantity()->setFocus();
                    m_searchBar->quantity()->selectAll();
                } else {
                    m_view->setFocus();
                }
                return true;
            case Qt::Key_Escape:
                edit->selectAll();
                return true;
            case Qt::Key_Control:
                // The event is not consumed, so the edit still sees Ctrl.
                m_ctrlDown = true;
                return false;
            default:
                // Return only starts a deferred search on release; pressing it must not beep.
                return isReturn;
            }
        }
        // From here on only releases: auto-repeated ones are ignored except Return, and since a
        // release comes after the edit applied the key, the texts read below are current.
        if (key->isAutoRepeat() && !isReturn) {
            return false;
        }
        if (key->key() == Qt::Key_Control) {
            m_ctrlDown = false;
            return false;
        }
        if (isReturn) {
            // Return searches only if an order-ID-like text put the search off; otherwise it is
            // just swallowed.
            if (m_deferredSearch) {
                runLiveSearch();
            }
            return true;
        }
        // Text that startsLikeOrderId waits for Return instead of searching on every key release;
        // the Return branch above then runs it.
        if (startsLikeOrderId(id1->text().toUpper())) {
            m_deferredSearch = true;
            return false;
        }
        // Any other key release in ID1 or ID2, a typed letter included, runs a live search.
        runLiveSearch();
        return false;
    }
    if (watched == x) {
        if (press && isReturn) {
            runLiveSearch();
            // The search can hide EditX, so focus goes back to it only while it is still shown.
            if (x->isVisible()) {
                x->setFocus();
            }
            return true;
        }
        if (!press) {
            // Every key release in EditX, arrows included, rechecks the length.
            lengthChanged();
        }
        return false;
    }
    if (watched == m_searchBar->custNoBox() && press && isReturn) {
        // Return in the box chooses the highlighted entry, as activated does for a click.
        chooseSearchKey(m_searchBar->custNoBox()->currentIndex());
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void SearchController::lengthChanged()
{
    // Without a focused row there is no part number to check, and nothing changes.
    const ProductRow* row = focusedRow();
    if (!row) {
        return;
    }
    QLineEdit* x = m_searchBar->editX();
    // With no check result the range label and colours stay as they were, but the type code below
    // is still filled.
    if (const std::optional<XLengthCheck> check =
            checkXLength(m_catalogue.xLengths(), row->data.partNo, x->text())) {
        m_searchBar->lengthRange()->setText(check->rangeText);
        m_searchBar->lengthRange()->setVisible(!x->isHidden());
        if (check->valid) {
            setLengthColours(x, kLengthText, Qt::white);
        } else {
            // An invalid length swaps to white text on kLengthError.
            setLengthColours(x, Qt::white, kLengthError);
        }
    }
    // The focused row's type code template is filled with the length text, then written into ID1
    // and passed to the host.
    const QString typeCode = fillLengthTemplate(row->data.typeCode, x->text());
    m_searchBar->editId1()->setText(typeCode);
    m_host.showLengthTypeCode(typeCode);
}

void SearchController::chooseSearchKey(int index)
{
    // A missing key file or an out-of-range index, including the -1 of no choice, does nothing.
    if (!m_keys || index < 0 || index >= m_keys->keys().size()) {
        return;
    }
    const AddSearchKey key = m_keys->keys().at(index);
    m_host.leaveMultiSelection();
    // The same read, count and guard as withFields, written out because the field texts are
    // changed between the engine's steps.
    readFields();
    ++m_searching;
    const auto done = qScopeGuard([this] { --m_searching; });
    SearchEngine& engine = *m_engine;
    // The key's part number is looked up first, keeping the search text.
    if (engine.selectProductByQuery(key.partNo, false, true)) {
        engine.fields().id1 = key.id1;
        engine.fields().id2 = key.id2;
        // The second line is only switched on here, never off.
        engine.fields().id2Visible = engine.fields().id2Visible || !key.id2.isEmpty();
        engine.fields().x = lengthFromIdLine(key.id1);
        const ProductRow* row = focusedRow();
        // For a focused row of kind "F" the selection is cleared and the key's own codes are
        // searched: "ID1|ID2" as an identification code when ID2 is set, otherwise ID1 as a query.
        if (row && row->data.kindCode == QLatin1String("F")) {
            m_view->selectionModel()->clearSelection();
            if (!key.id2.isEmpty()) {
                engine.idCodeSearch(key.id1 + u'|' + key.id2);
            } else {
                engine.selectProductByQuery(key.id1, false, true);
            }
        }
    } else {
        const ProductRow* row = focusedRow();
        // ID1 takes the key's ID1, or if that is empty the focused row's type code, or an empty
        // text when no row is focused.
        engine.fields().id1 = !key.id1.isEmpty() ? key.id1 : (row ? row->data.typeCode : QString());
    }
    writeFields();
    // Called while m_searching is still raised, so showArticleDetails swaps the field texts around
    // the refresh.
    showArticleDetails(true);
    // Re-selects the chosen entry, which a search step can clear; productKeyNotFound sets it to
    // -1.
    m_searchBar->custNoBox()->setCurrentIndex(index);
}

void SearchController::keyDocumentationClick()
{
    const int index = m_searchBar->custNoBox()->currentIndex();
    // The same bounds rule as chooseSearchKey; an empty docLink emits nothing.
    if (!m_keys || index < 0 || index >= m_keys->keys().size()) {
        return;
    }
    const QString link = m_keys->keys().at(index).docLink;
    if (!link.isEmpty()) {
        Q_EMIT keyDocumentationRequested(link);
    }
}

ProductRow* SearchController::focusedRow() const
{
    // May be null, as lengthChanged and chooseSearchKey check.
    return m_view->currentRow();
}

void SearchController::focusRow(ProductRow* row)
{
    m_view->focusRow(row);
}

void SearchController::resetFilters()
{
    m_host.resetFilters();
}

void SearchController::collapseAndUnselectAll()
{
    m_view->collapseAll();
    m_view->selectionModel()->clearSelection();
}

void SearchController::switchOffColumnFilters()
{
    m_host.switchOffColumnFilters();
}

void SearchController::showArticleDetails(bool keepSearchFields)
{
    // Any pending deferred search is dropped once details are shown.
    m_deferredSearch = false;
    // Inside a search the engine holds the newest field texts: the refresh reads them from the
    // fields, and what it writes into the fields goes back to the engine.
    if (m_searching > 0) {
        writeFields();
    }
    m_host.showArticleDetails(keepSearchFields);
    if (m_searching > 0) {
        readFields();
    }
}

void SearchController::updateTreeForFocus()
{
    m_host.updateTreeForFocus();
}

void SearchController::restartHistoryTimer()
{
    m_host.restartHistoryTimer();
}

void SearchController::hideAppquay()
{
    m_host.hideAppquay();
}

void SearchController::showAppquay(const QString& orderId)
{
    m_host.showAppquay(orderId);
}

void SearchController::clearAppquay()
{
    m_host.clearAppquay();
}

bool SearchController::searchKeyPanelVisible() const
{
    // isHidden follows the explicit show and hide of setSearchKeys, even while the window is not
    // shown.
    return !m_searchBar->custNoBox()->isHidden();
}

void SearchController::productKeyFound(const QString& key)
{
    // A found key restores the plain hint that an earlier productKeyNotFound may have extended.
    m_searchBar->editId1()->setPlaceholderText(m_searchHint);
    m_host.pointLinksAtProductKey(key);
}

void SearchController::productKeyNotFound(const QString& key)
{
    // Nothing stands for the key: the detail area shows no article.
    m_searchBar->custNoBox()->setCurrentIndex(-1);
    m_searchBar->editX()->hide();
    m_searchBar->editId1()->setStyleSheet(QString());
    m_searchBar->editId2()->setStyleSheet(QString());
    m_view->selectionModel()->clearSelection();
    m_view->setCurrentIndex(QModelIndex());
    m_host.pointLinksAtProductKey(key);
    // The hint is extended by the key, which stays visible while ID1 is empty.
    m_searchBar->editId1()->setPlaceholderText(m_searchHint + QStringLiteral(" (Support Portal):\n\r") + key);
    // A pending deferred search is dropped as well.
    m_deferredSearch = false;
}

} // namespace kx
