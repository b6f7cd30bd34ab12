#pragma once

#include <QByteArray>

namespace kx {

// The "HTML Format" envelope: 105 header bytes with the offsets, then the fragment.
QByteArray wrapClipboardHtml(const QByteArray& html);

} // namespace kx
