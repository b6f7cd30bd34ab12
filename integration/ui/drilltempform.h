#pragma once

#include <QDialog>

class QRadioButton;

namespace kx {

// TDrillTempForm: whether the CAD model is the drilling template or the complete model.
class DrillTempForm : public QDialog
{
    Q_OBJECT
public:
    explicit DrillTempForm(QWidget* parent = nullptr);
    // CBDrillTemplate is checked.
    bool drillTemplateChosen() const;

private:
    QRadioButton* m_drillTemplate = nullptr;
};

} // namespace kx
