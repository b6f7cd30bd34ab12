/*
 * Makes tool tips appear at once and stay for a fixed time. A proxy style answers the wake-up
 * delay query, and an application-wide event filter shows each widget's own tool-tip text itself.
 * applyHintTiming installs both on the running application.
 */
#include "app/ui/hinttiming.h"

#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

namespace kx {

int HintDelayStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                              QStyleHintReturn* returnData) const
{
    if (hint == SH_ToolTip_WakeUpDelay) {
        return kHintDelayMs;
    }
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

bool HintDisplayTime::eventFilter(QObject* watched, QEvent* event)
{
    // Only tool-tip events on widgets are handled here; every other event passes on untouched.
    if (event->type() != QEvent::ToolTip || !watched->isWidgetType()) {
        return false;
    }
    auto* widget = static_cast<QWidget*>(watched);
    const QString hint = widget->toolTip();
    if (hint.isEmpty()) {
        // Item views and the like compose their hints themselves.
        return false;
    }
    const auto* help = static_cast<QHelpEvent*>(event);
    QToolTip::showText(help->globalPos(), hint, widget, QRect(), kHintDisplayMs);
    return true;
}

void applyHintTiming()
{
    // The proxy wraps a new style created from the current style's name, so the look stays the
    // same.
    QApplication::setStyle(new HintDelayStyle(QApplication::style()->name()));
    qApp->installEventFilter(new HintDisplayTime(qApp));
}

} // namespace kx
