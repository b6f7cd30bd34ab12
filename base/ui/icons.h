#pragma once

#include "base/images.h"

#include <QIcon>
#include <QString>

class QPalette;
class QToolButton;
class QWidget;

namespace kx::icons {

// The icon set is drawn on a 24-unit grid with neutral strokes written as "currentColor"; the
// neutral strokes take the palette's text colour when the icon is made, so one file reads on light
// and dark windows. Accent colours are mid-tones that hold on both.

// The icon of one SVG file of the set by its base name ("basket", "monitor-on" ...), rendered for
// 16, 24 and 32 pixels at device pixel ratios 1 and 2. A missing or unreadable file gives a null
// icon: callers then show the caption instead.
QIcon named(const QString& name, const QPalette& palette);
QIcon named(const QString& name);

// The base name of the file behind an image index of each image list; empty for an index the list
// does not hold.
QString fileFor(images::Switch index);
QString fileFor(images::Menu index);
QString fileFor(images::Document index);
QString fileFor(images::AppStore index);
QString fileFor(images::Placement index);
QString fileFor(images::ExportButton index);

template <typename Index> QIcon of(Index index)
{
    return named(fileFor(index));
}

// The icon of a tool button the windows name (BtnDataSheet, BtnAddToPartsList ...); empty name
// when the button has none.
QString fileForButton(const QString& objectName);

// Gives every tool button below `root` whose name has an icon its icon (when it has none yet).
void decorate(QWidget* root);

// The buttons-with-text layout of the tool buttons below `root`: with text, captions below the
// icons; without, icons only with the caption as tool tip. A button without an icon always shows
// its caption.
void applyButtonsWithText(QWidget* root, bool withText);
// A button whose caption carries information (a delivery date) shows it beside its icon in both
// layouts.
void keepCaption(QToolButton* button);
void applyButtonsWithText(QToolButton* button, bool withText);

} // namespace kx::icons
