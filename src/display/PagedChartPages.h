#pragma once
// The arithmetic of the paged chart of program mode 1500: turning pages,
// which ticked channels each page draws, and the size of the channel
// strip's boxes.

#include "base/GlobalInfo.h"
#include "records/ChannelStatistics.h"

#include <QRect>

#include <vector>

// The page after `page`: the first again after the last. Pages below 2
// leave the page as it is.
int NextChartPage(int page, int pages);
// The page before `page`, never below 0.
int PreviousChartPage(int page, int pages);
// A page index that fits the pages there are (a reload may bring fewer).
int ClampChartPage(int page, int pages);

// What the page commands need to turn a page: the paged chart of program
// mode 1500 with records, more than one page and no drawing under way;
// Back also a page before the shown one (Next goes round to the first).
struct PageTurnState {
    int programMode = 0; // m_nLoggType
    uint32_t records = 0;
    bool busy = false; // m_bChartBusy
    int page = 0;
    int pages = 0;
};
PageTurnState CurrentPageTurnState();
bool PageBackOffered(const PageTurnState& s);
bool PageNextOffered(const PageTurnState& s);

// Per page, the channels of its group whose box is ticked, in the group's
// order. checks[i] is the box of channel index i ("CH<i+1>").
struct PageShown {
    uint8_t channels[MAX_CHANNELS][MAX_CHANNELS] = {};
    int32_t count[MAX_CHANNELS] = {};
};
PageShown BuildPageShown(const int32_t* checks, int channelCount, const ChannelPages& pages, int pageCount);

// The strip's font scale and box width factor for a window whose width is
// `ratio` times the screen's work area.
struct StripScale {
    double scale;
    double widthFactor;
};
StripScale StripScaleFor(double ratio);

// The boxes of the strip under the page label box (x, y, w, h): the "All"
// box first, then one per channel. `fixed`: the strip built at the first
// drawing (width from the label's bottom edge); otherwise the rebuilt
// strip after a resize (width from the label's right edge and the factor).
struct StripBoxes {
    QRect all;
    std::vector<QRect> channels;
    int fontPixels = 14;
};
StripBoxes LayoutChannelStrip(bool fixed, double x, double y, double w, double h, int channelCount,
                              const StripScale& scale);
