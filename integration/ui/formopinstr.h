#pragma once

#include "integration/operatinginstructions.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QListWidget;
class QPushButton;

namespace kx {

// The local operating instructions of one article: a language list with the number of
// documents in each, the documents of the chosen language, and buttons to show the chosen PDF or
// the online page.
class FormOpInstr : public QDialog
{
    Q_OBJECT
public:
    explicit FormOpInstr(QWidget* parent = nullptr);

    // Fills the lists for the article's document ids and preselects the shop's language.
    void fill(const OperatingInstructions& instructions, const QStringList& ids,
              const QString& shopCountryPath);
    void setCaptions(const QString& title, const QString& showPdf, const QString& showOnline,
                     const QString& close);

    // ButtonShowPDFClick's work on the chosen entry, and ButtonShowOnlineClick's.
    void setShowPdf(std::function<void(const QString& entryName)> show) { m_showPdf = std::move(show); }
    void setShowOnline(std::function<void()> show) { m_showOnline = std::move(show); }
    // Where the dialog's own message goes (a message box unless replaced).
    void setMessageSink(std::function<void(const QString&)> sink) { m_message = std::move(sink); }

    QComboBox* languageBox() const { return m_language; }
    QListWidget* descriptions() const { return m_descriptions; }
    // The archive entry of a row of the document list.
    QString entryName(int row) const { return m_entries.value(row); }

private:
    void comboBoxLanguageChange();
    void buttonShowPdfClick();
    void fillRows(const QString& languageCode);

    const OperatingInstructions* m_instructions = nullptr;
    QStringList m_ids;
    QStringList m_entries;
    QComboBox* m_language = nullptr;
    QListWidget* m_descriptions = nullptr;
    QPushButton* m_showPdfButton = nullptr;
    QPushButton* m_showOnlineButton = nullptr;
    QPushButton* m_closeButton = nullptr;
    std::function<void(const QString&)> m_showPdf;
    std::function<void()> m_showOnline;
    std::function<void(const QString&)> m_message;
};

} // namespace kx
