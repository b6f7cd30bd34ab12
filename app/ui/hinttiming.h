#pragma once

#include <QObject>
#include <QProxyStyle>

namespace kx {

// Hints appear at once and stay for a fixed time, whatever the desktop's own timing.
inline constexpr int kHintDelayMs = 0;
inline constexpr int kHintDisplayMs = 5000;

// The hint delay: the style's wake-up delay becomes kHintDelayMs.
class HintDelayStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
};

// The hint display time: every widget's hint is shown for kHintDisplayMs. Installed on the
// application.
class HintDisplayTime : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Installs both on the running application.
void applyHintTiming();

} // namespace kx
