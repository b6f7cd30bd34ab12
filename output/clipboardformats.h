#pragma once

// The rich copy formats of the main window: the single-article report and the link report
// (articlereport.h), the multi-article table (articletable.h) and the clipboard's "HTML Format"
// envelope (clipboardenvelope.h), written from what the window shows (reportinput.h) in the
// words of the current language (reportwords.h). Everything here is pure: the callers collect
// what the window shows into those structs and put the result on the clipboard themselves.
// Values that end up in HTML are escaped; the framing around them is byte for byte what mail
// programs and word processors have been pasting for years.
//
// Each format lives in its own file; this header gathers them for callers that use several.

#include "output/articlereport.h"
#include "output/articletable.h"
#include "output/clipboardenvelope.h"
#include "output/reportbuffers.h"
#include "output/reportinput.h"
#include "output/reportwords.h"
