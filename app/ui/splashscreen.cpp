/*
 * Builds a fixed 256-pixel, frameless, always-on-top splash window with a white background,
 * showing the brand logo above a version line and the dealer name. showNow centres it on the
 * primary screen's free area and paints it at once, so it appears before the event loop runs.
 */
#include "app/ui/splashscreen.h"

#include "app/ui/brand.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

namespace kx {

SplashScreen::SplashScreen(const QString& version, const QString& dealerName, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("SplashScreen"));
    setFixedSize(256, 256);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    auto* picture = new QLabel(this);
    picture->setPixmap(brand::logo(180));
    picture->setAlignment(Qt::AlignCenter);
    layout->addWidget(picture, 1);
    m_version = new QLabel(QStringLiteral("Version ") + version, this);
    m_version->setObjectName(QStringLiteral("LabelVersion"));
    m_version->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_version);
    m_test = new QLabel(dealerName, this);
    m_test->setObjectName(QStringLiteral("LabelTest"));
    m_test->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_test);
}

void SplashScreen::showNow()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
    show();
    repaint();
    // Pending events other than user input are handled so the window reaches the screen while
    // start-up goes on, and clicks or keys cannot act on the half-built program.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace kx
