#pragma once

#include "output/clipboardformats.h"
#include "output/shortcopies.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace kx {

class ClipboardService;
class ExportFormMulit;
class MailOrWord;

// The pictures the picture copies take from the detail area.
enum class CopyPicture
{
    Drawing, // the small photo of Image_SI0
    Photo,   // the large photo of ImagePICHiRes
    Symbol   // the large symbol (loaded for the copy when its panel is closed)
};

// What the copy commands read from the main window. The window implements it over its widgets;
// tests implement it over plain values.
class CopySource
{
public:
    virtual ~CopySource() = default;
    // The focused article as the detail area shows it (links as the detail refresh left them).
    virtual DisplayedArticle displayedArticle() const = 0;
    // The quick datasheet of the shown article (fetched when asked; empty without a connection).
    virtual QList<QuickDataPair> quickData() { return {}; }
    virtual int selectedCount() const = 0;
    // The selected rows in selection order; quick data filled when asked for.
    virtual QList<TableRow> selectedRows(bool withQuickData) = 0;
    virtual ReportWords words() const = 0;
    virtual ReportSite site() const = 0;
    virtual TableContext tableContext() const = 0;
    virtual bool trsCopy() const = 0;
    // The text of LanguageCB.
    virtual QString languageText() const = 0;
    // The selected texts of EditID1 and (when visible) EditID2.
    virtual QPair<QString, QString> idSelections() const { return {}; }
    // A picture of the shown article; a null image when there is none.
    virtual QImage picture(CopyPicture) { return {}; }
    // The drawing-exchange file name of the article's symbol (asked of the product data hub).
    virtual std::optional<QString> symbolDxfName(const QString&) { return std::nullopt; }
    // Opens an address in the browser of a SendLink target (2 Firefox, 3 Chrome, 4 and 7 Edge);
    // false with the message to show when the browser cannot be started.
    virtual bool openInBrowser(int target, const QString& url, QString* message);
};

// The copy commands of the main window: short copies, the single-article report, the table,
// the link report and the hand-over to mail and word processor.
class CopyController : public QObject
{
    Q_OBJECT
public:
    CopyController(CopySource& source, ClipboardService& clipboard, QWidget* window);
    ~CopyController() override;

    ExportFormMulit* dialog() const { return m_dialog; }
    const ReportBuffers& buffers() const { return m_buffers; }

    // Seams for tests: how the dialog is run, where messages go, the mail/word writer.
    void setDialogRunner(std::function<int(ExportFormMulit&)> runner) { m_runDialog = std::move(runner); }
    void setMessageSink(std::function<void(const QString&)> sink) { m_message = std::move(sink); }
    void setMailOrWord(std::unique_ptr<MailOrWord> writer);

    void copyShort(ShortCopy which, int tag = 1);
    void copySap();
    // Tag 0: all rows; 1..5: that row.
    void copyQuickData(int tag);
    void copyText(const QString& text, bool markOwn);
    // Copy_Drawing, Copy_PhotoClick, Copy_Sym: nothing without the picture.
    void copyPicture(CopyPicture which);
    // Copy_SymbolPhotoClick and Copy_SymbolDXFClick: addresses, left to the clipboard monitor.
    void copySymbolPhotoAddress();
    void copySymbolDxfAddress();
    // CopyItemDrawingLink and CopyLinkPhoto: the medium or the large photo address, left to the
    // clipboard monitor.
    void copyPhotoAddress(bool large);
    // CopySearchClick: the product page with the header and EditID1's hint as caption;
    // CopyOnlineSearchForClick: the support-portal search with LabelSearchSP's caption. The
    // target is the item's image index, as SendLink takes it.
    void copySearchClick(int target);
    void copyOnlineSearchForClick(int target);

    // CopyArticlesReport: 0 table line to the clipboard, 1 with the dialog, 2 Word, 3 Outlook table.
    void copyArticlesReport(int mode, bool silent);
    void copyAllClick() { copyArticlesReport(1, false); }
    // CopyAllClick without a sender (the clipboard, Return and function-key actions):
    // focusedFieldSelection is the selection of EditID1 or EditID2 while one of them has the
    // focus; then only that selection is copied. Otherwise the report (or the table) goes to the
    // clipboard without the dialog.
    void copyAllWithoutSender(const std::optional<QString>& focusedFieldSelection);
    void copyTableLineClick() { copyArticlesReport(0, true); }
    void copyOutlookTableLineClick() { copyArticlesReport(3, false); }
    void outlookCopyAllClick();
    void sendLink(const QString& caption, const QString& url, bool withHeader, int target,
                  const QString& extraLine = QString());
    void sendToMailOrWord(const QString& subjectPrefix, bool withArticle, bool toWord);

private:
    void prepareDialog(int selected);
    int runDialog();
    bool buildArticleReport();
    void showMessage(const QString& text);

    CopySource& m_source;
    ClipboardService& m_clipboard;
    QPointer<QWidget> m_window;
    ExportFormMulit* m_dialog = nullptr;
    std::unique_ptr<MailOrWord> m_mailOrWord;
    ReportBuffers m_buffers;
    std::function<int(ExportFormMulit&)> m_runDialog;
    std::function<void(const QString&)> m_message;
};

} // namespace kx
