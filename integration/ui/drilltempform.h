#pragma once

#include <QDialog>
#include <functional>

class QRadioButton;

namespace kx {

// The local CAD command's question (TDrillTempForm): the drilling template or the complete CAD
// model. Clicking a picture chooses it.
class DrillTempForm : public QDialog
{
    Q_OBJECT
public:
    using Strings = std::function<QString(int)>;
    explicit DrillTempForm(const Strings& text, QWidget* parent = nullptr);

    bool drillTemplate() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_image1 = nullptr;
    QWidget* m_image2 = nullptr;
    QRadioButton* m_drillTemplate = nullptr;
    QRadioButton* m_fullCad = nullptr;
};

} // namespace kx
