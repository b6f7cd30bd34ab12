#pragma once

#include <QWidget>

class QLabel;

namespace kx {

// Shown while the catalogue loads: the logo, the version and, in a dealer build, the dealer.
class SplashScreen : public QWidget
{
    Q_OBJECT
public:
    SplashScreen(const QString& version, const QString& dealerName, QWidget* parent = nullptr);
    // Shows the window centred on the screen and paints it at once.
    void showNow();

private:
    QLabel* m_version = nullptr;
    QLabel* m_test = nullptr;
};

} // namespace kx
