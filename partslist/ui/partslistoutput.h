#pragma once

#include "partslist/exportsource.h"
#include "partslist/quickadd.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

class QAction;

namespace kx {

class ClipboardService;
class ExportForm;
class PartsListSession;
class PartsListWindow;
class QuickAddForm;

// What the exports and the quick add take from the main window.
class PartsListOutputHost
{
public:
    virtual ~PartsListOutputHost() = default;
    // The captions, addresses, pictures and datasheet values of the exports, as they stand now.
    virtual std::unique_ptr<ExportSource> exportSource() = 0;
    virtual ClipboardService& clipboard() = 0;
    // Opens a written file with the desktop's handler; false when nothing could open it.
    virtual bool openFile(const QString& path) = 0;
    // Hands the rich copy to a new mail draft or a word-processor document; the message to show
    // on failure, empty on success.
    virtual QString sendToMailOrWord(const QString& subject, const QByteArray& html, bool toWord) = 0;
    virtual QuickAddServices& quickAddServices() = 0;
    // The lists, search keys and the delivery-date caption the entries are made with.
    virtual QuickAddContext quickAddContext() = 0;
    // The copy-all text of the main window (caption of the rich copy's dialog and OK button).
    virtual QString copyAllText() const = 0;
};

// The parts-list window's exports and quick add: the workbook (ExcelRun), the rich copy
// (Copy_Image) and the quick add (QuickAddButton), with their dialogs and the progress panel.
class PartsListOutput : public QObject
{
    Q_OBJECT
public:
    // Large lists warn before a quick add.
    static constexpr int kQuickAddNotice = 1000;

    PartsListOutput(PartsListWindow& window, PartsListSession& session, PartsListOutputHost& host);
    ~PartsListOutput() override;

    ExportForm* exportForm() const { return m_exportForm; }
    QuickAddForm* quickAddForm() const { return m_quickAddForm; }

    // Seams for tests: how a dialog is run (its result), where messages go.
    void setDialogRunner(std::function<int(QDialog&)> runner) { m_runDialog = std::move(runner); }
    void setMessageSink(std::function<void(const QString& title, const QString& text)> sink)
    {
        m_message = std::move(sink);
    }

    // ExcelRunClick: the workbook of the ticked lists, opened by the desktop. Returns the path
    // written, empty when nothing was.
    QString excelRunClick();
    // PartsListCopyAllClick: the rich copy to the clipboard, and on to mail or word.
    void partsListCopyAllClick();
    // QuickAddButtonClick; partNumbers/codes preset the columns (function keys), both false keep them.
    void quickAddButtonClick();
    void quickAddPreset(bool partNumbers, bool codes);

    // Adds the quick-add lines to the current list with the progress panel; stops on Cancel.
    // Returns the number of lines read.
    int runQuickAdd(const QString& text, const QuickAddOptions& options);

private:
    int run(QDialog& dialog);
    void message(const QString& title, const QString& text);
    std::array<QString, 20> itemCaptions(const ExportCaptions& captions) const;
    void prepareExportForm(ExportSource& source);
    void storeOptions();
    QString s(int n) const;

    PartsListWindow& m_window;
    PartsListSession& m_session;
    PartsListOutputHost& m_host;
    ExportForm* m_exportForm = nullptr;
    QuickAddForm* m_quickAddForm = nullptr;
    std::function<int(QDialog&)> m_runDialog;
    std::function<void(const QString&, const QString&)> m_message;
};

} // namespace kx
