/*
 * Opens the form for adding the current product row to the additional search keys, then writes the
 * outcome back. input gathers what the form shows: the row's part number and type code, the search
 * texts, the key chosen in the customer-number box, the additional info columns and the product
 * filters with their captions. open runs the form, builds a SearchKeyEdit from its answers, passes
 * it to writeSearchKeyEdit, and copies the written flags and info values into the row. It then
 * refreshes the list and the details, and lists any files that failed in a warning.
 */
#include "app/ui/searchkeydialog.h"

#include "app/session.h"
#include "app/ui/mainwindow.h"
#include "base/stringnumbers.h"
#include "catalogue/searchkeyfiles.h"
#include "catalogue/ui/add2additionalsearchkeyform.h"
#include "output/ui/linklabel.h"
#include "search/datafolderextensions.h"
#include "search/productlistmodel.h"
#include "search/ui/productlistview.h"
#include "search/ui/searchbar.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>

namespace kx {

namespace {
// The add button's caption and the dialog's title word.
constexpr int kAddToSearchKeys = 105;
} // namespace

SearchKeyDialog::SearchKeyDialog(MainWindow& window, Session& session)
    : QObject(&window), m_window(window), m_session(session)
{}

SearchKeyFormInput SearchKeyDialog::input() const
{
    SearchKeyFormInput in;
    // Expects a current row; open checks for one before calling.
    const ProductRow* row = m_window.productList()->currentRow();
    const ProductNodeData& d = row->data;
    const SearchBar* bar = m_window.searchBar();
    in.partNo = d.partNo;
    in.typeCode = d.typeCode;
    in.searchText1 = bar->editId1()->text();
    in.searchText2 = bar->editId2()->text();
    in.secondFieldShown = bar->secondLineVisible();
    in.configurable = d.kindCode == kind::Configurable;
    in.lengthVariable = d.kindCode == kind::LengthToGive;
    // The row's four additional info values, with index 0 holding column 1.
    for (size_t i = 0; i < 4; ++i) {
        in.rowInfo[i] = d.addInfo[i];
    }
    const ProductListExtensions& extensions = m_session.extensions();
    if (const DataFolderExtensions* dataFolder = m_session.dataFolderExtensions()) {
        const AdditionalSearchKeys& keys = dataFolder->additionalSearchKeys();
        // The customer-number box's index doubles as an index into the keys. An index outside the
        // list, such as -1 when nothing is chosen, leaves selectedKey empty.
        const int selected = bar->custNoBox()->currentIndex();
        if (selected >= 0 && selected < keys.keys().size()) {
            in.selectedKey = keys.keys().at(selected);
        }
        in.keyDescription = keys.description();
        in.keyRowColour = keys.rowColour();
    }
    for (int i = 1; i <= 4; ++i) {
        if (const AdditionalInfoFile* file = extensions.addInfoFile(i)) {
            // Columns are numbered from 1 in the extensions and from 0 in the form input; a column
            // without a file keeps its default slot.
            in.info[size_t(i - 1)] = {true, file->allowEdit, file->description};
        }
    }
    for (int i = 1; i <= ProductFilterFile::Count; ++i) {
        if (const ProductFilterFile* filter = extensions.productFilter(i)) {
            // Each configured filter passes its display data together with whether the current row
            // is already in it.
            in.filters[size_t(i - 1)] = {true,
                                         filter->allowEdit,
                                         d.inProductFilter[size_t(i - 1)],
                                         filter->shortDescription,
                                         filter->hint,
                                         filter->colour,
                                         filter->backColour};
        }
    }
    const QAbstractItemModel* model = m_window.productList()->model();
    // The captions are taken from the product list's header, so the form uses the same words as
    // the list.
    in.column1Caption = model->headerData(1, Qt::Horizontal).toString();
    in.column2Caption = model->headerData(2, Qt::Horizontal).toString();
    in.lengthCaption = m_session.programString(strings::StrokeLength);
    in.addCaption = m_session.programString(kAddToSearchKeys);
    in.okCaption = m_session.programString(strings::Ok);
    in.cancelCaption = m_session.programString(strings::Cancel);
    return in;
}

void SearchKeyDialog::open()
{
    ProductRow* row = m_window.productList()->currentRow();
    if (!row) {
        return;
    }
    const SearchKeyFormInput in = input();
    Add2AdditionalSearchKeyForm form(in, &m_window);
    connect(&form, &Add2AdditionalSearchKeyForm::testLinkRequested, this,
            [this](const QString& link) { m_window.linkOpener()->open(link); });
    // When a runner is set, it replaces the modal exec and its return value is taken as the dialog
    // result.
    const int result = m_runner ? m_runner(form) : form.exec();

    SearchKeyEdit edit;
    // The edit is built and written even when the form is cancelled; confirmed passes the answer
    // on to writeSearchKeyEdit.
    edit.confirmed = result == QDialog::Accepted;
    edit.key = form.key();
    // With a key chosen in the box, that key goes along as replaceKey.
    if (in.selectedKey) {
        edit.replaceKey = in.selectedKey->key;
    }
    edit.partNo = row->data.partNo;
    const ProductListExtensions& extensions = m_session.extensions();
    for (int i = 1; i <= ProductFilterFile::Count; ++i) {
        edit.filterChecked[size_t(i - 1)] = form.filterChecked(i);
        // The row's old filter flag goes along beside the form's check for the same filter.
        edit.rowInFilter[size_t(i - 1)] = row->data.inProductFilter[size_t(i - 1)];
        if (const ProductFilterFile* filter = extensions.productFilter(i)) {
            edit.filterFiles[size_t(i - 1)] = filter->fileName;
        }
    }
    for (int i = 1; i <= 4; ++i) {
        const AdditionalInfoFile* file = extensions.addInfoFile(i);
        // Only the columns that allow editing are written back.
        if (file && file->allowEdit) {
            edit.info[size_t(i - 1)] = form.info(i);
            edit.infoFiles[size_t(i - 1)] = file->fileName;
        }
    }
    const DataFolderExtensions* dataFolder = m_session.dataFolderExtensions();
    const SearchKeyWriteResult written =
        writeSearchKeyEdit(dataFolder ? dataFolder->folder() : QString(), edit);
    for (size_t i = 0; i < written.filterFlags.size(); ++i) {
        // Only the slots the writer fills are copied into the row; an unset optional leaves the
        // row's old value in place.
        if (written.filterFlags[i]) {
            row->data.inProductFilter[i] = *written.filterFlags[i];
        }
    }
    for (size_t i = 0; i < written.info.size(); ++i) {
        if (written.info[i]) {
            row->data.addInfo[i] = *written.info[i];
        }
    }
    // The row's data was changed in place with no model signal, so the viewport is repainted by
    // hand.
    m_window.productList()->viewport()->update();
    // The details are shown again so they pick up the new values.
    m_window.showArticleDetails(true);
    if (!written.failedFiles.isEmpty()) {
        QMessageBox::warning(&m_window, QStringLiteral("Kestrix"),
                             QStringLiteral("These files could not be written and stay as they were:\n") +
                                 written.failedFiles.join(u'\n'));
    }
}

} // namespace kx
