#pragma once

#include <QtGlobal>

class QPaintDevice;

// Every print is laid out once in one unit whatever it is shown on: the pixel of a 1200 dpi
// page. The preview, the PDF and the printer paint the same layout, scaled to their device, so
// the page on the screen, in a test's PDF and on paper breaks at the same places.
namespace reports {

inline constexpr qreal kLayoutDpi = 1200;

// Points (1/72 inch) and millimetres in layout units.
constexpr qreal points(qreal pt) { return pt * kLayoutDpi / 72; }
constexpr qreal millimetres(qreal mm) { return mm * kLayoutDpi / 25.4; }

// A device at the layout's resolution, against which text is measured.
QPaintDevice& layoutDevice();

}  // namespace reports
