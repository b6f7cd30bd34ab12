/*
 * Carries out the main window's copy commands. It reads the shown article, the selection and the
 * report settings through a CopySource, builds texts or report buffers with the report and
 * short-copy functions, and hands the result to a ClipboardService and, for mail or word-processor
 * targets, to a MailOrWord writer. The report paths share m_buffers: prepareHtmlAndTxtStrings,
 * prepareArticleTable or prepareLinkReport fill it, and only then do the clipboard and
 * sendToMailOrWord read its text and HTML bytes. The export dialog is created once and reused, and
 * how it runs and where messages go are replaceable functions, so tests can swap them.
 */
#include "output/ui/copycontroller.h"

#include "output/clipboardservice.h"
#include "output/mailorword.h"
#include "output/ui/exportformmulit.h"

#include <QDesktopServices>
#include <QMessageBox>
#include <QUrl>
#include <QWidget>

namespace kx {

// The target index is not used here; on failure the message is written through the pointer without
// a check, so callers must pass a non-null one.
bool CopySource::openInBrowser(int, const QString& url, QString* message)
{
    // Until the browser launchers exist, every browser target opens the system's default.
    if (QDesktopServices::openUrl(QUrl(url))) {
        return true;
    }
    *message = QStringLiteral("Could not start the browser for ") + url;
    return false;
}

// The dialog is created with the window as its parent, and the default destructor does not delete
// it. The default writer stays in place until setMailOrWord replaces it.
CopyController::CopyController(CopySource& source, ClipboardService& clipboard, QWidget* window)
    : QObject(window), m_source(source), m_clipboard(clipboard), m_window(window),
      m_dialog(new ExportFormMulit(window)), m_mailOrWord(std::make_unique<MailOrWord>())
{
    // By default the dialog runs modally, and its exec result is read as the chosen target
    // (Cancelled, Clipboard, Outlook or Word).
    m_runDialog = [](ExportFormMulit& dialog) {
        return dialog.exec();
    };
    // m_window is a QPointer, so once the window is gone the box gets a null parent instead of a
    // dangling one.
    m_message = [this](const QString& text) {
        QMessageBox::critical(m_window, QStringLiteral("Kestrix"), text);
    };
}

CopyController::~CopyController() = default;

void CopyController::setMailOrWord(std::unique_ptr<MailOrWord> writer)
{
    m_mailOrWord = std::move(writer);
}

void CopyController::showMessage(const QString& text)
{
    m_message(text);
}

void CopyController::copyText(const QString& text, bool markOwn)
{
    m_clipboard.copyText(text, markOwn);
}

void CopyController::copyPicture(CopyPicture which)
{
    const QImage image = m_source.picture(which);
    // A null image means the source has no such picture, and the clipboard keeps its content.
    if (!image.isNull()) {
        m_clipboard.copyImage(image);
    }
}

void CopyController::copySymbolPhotoAddress()
{
    const DisplayedArticle article = m_source.displayedArticle();
    if (!article.symbolName.isEmpty()) {
        // markOwn is false so that the clipboard monitor treats the address like any outside
        // change.
        m_clipboard.copyText(largeSymbolAddress(m_source.site().shopBaseUrl, article.symbolName), false);
    }
}

void CopyController::copySymbolDxfAddress()
{
    const DisplayedArticle article = m_source.displayedArticle();
    // Without a table row there is no part number to ask the source for the symbol's file name.
    if (!article.hasRow) {
        return;
    }
    // Both "no answer" and an empty name copy nothing.
    if (const std::optional<QString> name = m_source.symbolDxfName(article.partNo);
        name && !name->isEmpty()) {
        m_clipboard.copyText(symbolDxfAddress(m_source.site().downloadServer, *name), false);
    }
}

void CopyController::copyPhotoAddress(bool large)
{
    const DisplayedArticle article = m_source.displayedArticle();
    const QString base = m_source.site().shopBaseUrl;
    // The address functions return empty without a photo name, and that empty result is what
    // suppresses the copy here.
    const QString address =
        large ? largePhotoAddress(base, article.photoName) : mediumPhotoAddress(base, article.photoName);
    if (!address.isEmpty()) {
        m_clipboard.copyText(address, false);
    }
}

void CopyController::copySearchClick(int target)
{
    const DisplayedArticle article = m_source.displayedArticle();
    sendLink(article.id1Hint, article.links.productPage, true, target);
}

void CopyController::copyOnlineSearchForClick(int target)
{
    const DisplayedArticle article = m_source.displayedArticle();
    sendLink(article.onlineSearchCaption, article.onlineSearchLink, false, target);
}

void CopyController::copyShort(ShortCopy which, int tag)
{
    // When shortCopy has nothing to copy, the clipboard is left as it was.
    if (const std::optional<ClipboardText> copy = shortCopy(which, m_source.displayedArticle(), tag)) {
        m_clipboard.copyText(copy->text, copy->markOwn);
    }
}

void CopyController::copySap()
{
    // sapLines already ends every line with CR LF, so the text goes through copyLines as a whole.
    m_clipboard.copyLines(sapLines(m_source.displayedArticle()));
}

void CopyController::copyQuickData(int tag)
{
    const QList<QuickDataPair> rows = m_source.displayedArticle().quickData;
    // Tag 0 is the "all" item, and any other tag is a 1-based row: tag 2 copies the second row as
    // "name : values".
    m_clipboard.copyText(tag == 0 ? quickDataAll(rows) : quickDataLine(rows, tag), true);
}

void CopyController::prepareDialog(int selected)
{
    // Runs before every report path, even a silent one, because options() is read afterwards
    // whether or not the dialog was shown.
    m_dialog->applySelectionLimit(selected);
    m_dialog->setCaptions(m_source.words(), m_source.tableContext().slots);
    if (m_window) {
        // Centred horizontally on the main window, at its top.
        const QRect frame = m_window->frameGeometry();
        // adjustSize comes first so that width() is final. Example: a frame at x 100 that is 1000
        // wide and a dialog 400 wide give x = 100 + (1000 - 400) / 2 = 400.
        m_dialog->adjustSize();
        m_dialog->move(frame.left() + (frame.width() - m_dialog->width()) / 2, frame.top());
    }
}

int CopyController::runDialog()
{
    return m_runDialog(*m_dialog);
}

bool CopyController::buildArticleReport()
{
    // The article is a local copy, so filling its quick data here leaves the source untouched. The
    // function returns false, with the buffers unchanged, when there is no row, the row is a fast
    // type, or its kind is A or O.
    DisplayedArticle article = m_source.displayedArticle();
    if (!article.hasRow || article.fastType || article.kind == QLatin1String("A") ||
        article.kind == QLatin1String("O")) {
        return false;
    }
    const CopyOptions options = m_dialog->options();
    if (options.on(CopyOption::QuickData)) {
        // Quick data is fetched only when the dialog's options ask for it, because the source
        // fetches it on demand.
        article.quickData = m_source.quickData();
    }
    prepareHtmlAndTxtStrings(m_buffers, article, options, m_source.words(), m_source.site(),
                             m_source.trsCopy());
    return true;
}

void CopyController::copyArticlesReport(int mode, bool silent)
{
    const int selected = m_source.selectedCount();
    prepareDialog(selected);
    // One selected row in dialog mode gets the single-article path; anything else gets the table
    // of all selected rows.
    if (selected == 1 && mode == 1) {
        const QPair<QString, QString> selection = m_source.idSelections();
        // A selected text in EditID1 or EditID2 takes priority: the two selections are joined
        // without a separator and copied, and no report is built.
        if (!selection.first.isEmpty() || !selection.second.isEmpty()) {
            m_clipboard.copyText(selection.first + selection.second, true);
            return;
        }
        m_dialog->setSingleArticleMode(true);
        // A silent run skips the dialog and goes to the clipboard with the dialog's current
        // options.
        int result = ExportFormMulit::Clipboard;
        if (!silent) {
            result = runDialog();
            if (result == ExportFormMulit::Cancelled) {
                return;
            }
        }
        if (!buildArticleReport()) {
            return;
        }
        // Both formats go to the clipboard before any hand-over, so the mail and word-processor
        // targets also leave the report on the clipboard.
        m_clipboard.putHtmlAndText(m_buffers.text, m_buffers.htmlBytes());
        if (result == ExportFormMulit::Outlook) {
            sendToMailOrWord(QString(), true, false);
        } else if (result == ExportFormMulit::Word) {
            sendToMailOrWord(QString(), true, true);
        }
        return;
    }

    m_dialog->setSingleArticleMode(false);
    int target = ExportFormMulit::Clipboard;
    // In the table path, mode 1 runs the dialog whether or not silent is set. Any mode other than
    // 1, 2 or 3, such as 0, keeps the clipboard target.
    if (mode == 1) {
        target = runDialog();
        if (target == ExportFormMulit::Cancelled) {
            return;
        }
    } else if (mode == 2) {
        target = ExportFormMulit::Word;
    } else if (mode == 3) {
        target = ExportFormMulit::Outlook;
    }
    const CopyOptions options = m_dialog->options();
    prepareArticleTable(m_buffers, m_source.selectedRows(options.on(CopyOption::QuickData)), options,
                        m_source.words(), m_source.site(), m_source.tableContext());
    m_clipboard.putHtmlAndText(m_buffers.text, m_buffers.htmlBytes());
    if (target == ExportFormMulit::Outlook) {
        // The table hand-over passes withArticle false, so no subject is built from the shown
        // article.
        sendToMailOrWord(QString(), false, false);
    } else if (target == ExportFormMulit::Word) {
        sendToMailOrWord(QString(), false, true);
    }
}

void CopyController::copyAllWithoutSender(const std::optional<QString>& focusedFieldSelection)
{
    // A present optional means one of the ID fields has the focus; in that case the report is
    // never built, even when the selection is empty.
    if (focusedFieldSelection) {
        // A field without selection copies nothing, as the field's own copy does.
        if (!focusedFieldSelection->isEmpty()) {
            m_clipboard.copyFieldSelection(*focusedFieldSelection);
        }
        return;
    }
    // Without a focused ID field, this runs the dialog-mode report silently.
    copyArticlesReport(1, true);
}

// Goes straight to mail for the shown article, with no dialog and no selection check; the dialog's
// current options still shape the report.
void CopyController::outlookCopyAllClick()
{
    if (!buildArticleReport()) {
        return;
    }
    m_clipboard.putHtmlAndText(m_buffers.text, m_buffers.htmlBytes());
    sendToMailOrWord(QString(), true, false);
}

void CopyController::sendToMailOrWord(const QString& subjectPrefix, bool withArticle, bool toWord)
{
    // The subject is built only with withArticle. The writer gets the HTML that the last build
    // left in m_buffers, so a build must come first.
    const QString subject =
        withArticle ? mailSubject(subjectPrefix, m_source.displayedArticle(), m_source.trsCopy()) : QString();
    const QString failure = m_mailOrWord->send(subject, m_buffers.htmlBytes(), toWord);
    // A non-empty return is an error text and is shown.
    if (!failure.isEmpty()) {
        showMessage(failure);
    }
}

void CopyController::sendLink(const QString& caption, const QString& url, bool withHeader, int target,
                              const QString& extraLine)
{
    // The link report is built for every target, even for the browser and bare-address targets
    // that do not read it. The targets are image indices: 0 is the clipboard, 1 is the clipboard
    // plus mail with the caption as subject prefix, 2 to 4 and 7 are browsers, 8 copies the bare
    // address marked as the program's own, and any other value does nothing.
    prepareLinkReport(m_buffers, caption, url, withHeader, extraLine, m_source.languageText(),
                      m_source.displayedArticle(), m_source.words(), m_source.site());
    switch (target) {
    case 0:
        m_clipboard.putHtmlAndText(m_buffers.text, m_buffers.htmlBytes());
        break;
    case 1:
        m_clipboard.putHtmlAndText(m_buffers.text, m_buffers.htmlBytes());
        sendToMailOrWord(caption, true, false);
        break;
    case 2:
    case 3:
    case 4:
    case 7: {
        QString message;
        if (!m_source.openInBrowser(target, url, &message)) {
            showMessage(message);
        }
        break;
    }
    case 8:
        m_clipboard.copyText(url, true);
        break;
    default:
        break;
    }
}

} // namespace kx
