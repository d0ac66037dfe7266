/*
 * Holds the rules of the paged chart that need no painting: moving between pages, deciding when
 * the page commands apply, filtering each page's channels by their ticks, and sizing the channel
 * strip. Apart from CurrentPageTurnState, which copies the shared state out of gInfo, the
 * functions work on their arguments alone.
 */
#include "display/PagedChartPages.h"

#include <algorithm>

int NextChartPage(int page, int pages) {
    if (pages <= 1) return page;
    return page + 1 >= pages ? 0 : page + 1;
}

int PreviousChartPage(int page, int pages) {
    if (pages <= 1) return page;
    return std::max(0, page - 1);
}

// The inner max keeps the upper bound from falling below 0, which std::clamp does not allow; 0
// pages therefore give page 0.
int ClampChartPage(int page, int pages) {
    return std::clamp(page, 0, std::max(0, pages - 1));
}

PageTurnState CurrentPageTurnState() {
    PageTurnState s;
    s.programMode = gInfo.m_nLoggType;
    s.records = gInfo.LOGNUM;
    s.busy = gInfo.m_bChartBusy != 0;
    s.page = gInfo.m_nChartPage;
    s.pages = gInfo.m_nChartPages;
    return s;
}

namespace {

bool PagesCanTurn(const PageTurnState& s) {
    return s.programMode == PROGRAM_MODE_PAGED && s.records > 0 && !s.busy && s.pages > 1;
}

} // namespace

// The stored page may exceed the page count, so it is clamped first: page 5 of 3 counts as 2, and
// Back is offered.
bool PageBackOffered(const PageTurnState& s) {
    return PagesCanTurn(s) && ClampChartPage(s.page, s.pages) > 0;
}

bool PageNextOffered(const PageTurnState& s) {
    return PagesCanTurn(s);
}

PageShown BuildPageShown(const int32_t* checks, int channelCount, const ChannelPages& pages, int pageCount) {
    PageShown shown;
    channelCount = std::clamp(channelCount, 0, 16);
    pageCount = std::clamp(pageCount, 0, MAX_CHANNELS);
    for (int k = 0; k < pageCount; ++k) {
        const int inGroup = std::clamp(pages.count[k], 0, MAX_CHANNELS);
        for (int i = 0; i < inGroup; ++i) {
            const int ch = pages.channels[k][i];
            // checks is read only below channelCount, so it needs no more entries than that.
            if (ch < channelCount && checks[ch]) shown.channels[k][shown.count[k]++] = uint8_t(ch);
        }
    }
    return shown;
}

StripScale StripScaleFor(double r) {
    if (r > 0.85) return {0.9, 1.0};
    if (r >= 0.8) return {0.75, 1.1};
    if (r >= 0.7) return {0.7, 0.95};
    if (r >= 0.5) return {0.6, 0.9};
    if (r >= 0.3) return {0.6, 0.85};
    return {r, 0.8};
}

// With a label bottom of 500 and 8 channels, the pitch is int(500 / 25 * 1.5) = 30 and the fixed
// width 75.
StripBoxes LayoutChannelStrip(bool fixed, double x, double y, double w, double h, int n,
                              const StripScale& scale) {
    StripBoxes boxes;
    const double B = y + h;
    const double eight = n == 8 ? 1.5 : 1.0;
    const int pitch = int(B / 25 * eight);
    int width, left;
    if (fixed) {
        boxes.fontPixels = 14;
        width = int(B / 10 * eight);
        left = int(x);
    } else {
        boxes.fontPixels = int(14 * scale.scale);
        width = int((int((x + w) / 5 * eight) + 5) * scale.widthFactor);
        left = int(x - 5);
    }
    boxes.all = QRect(left, int(B) - pitch, width, pitch);
    // QRect::bottom() is the last row inside the box: one from 470, 30 high, ends at 499, so the
    // next starts at 501.
    int top = boxes.all.bottom() + 2; // one pixel below the box before
    for (int i = 0; i < n; ++i) {
        boxes.channels.emplace_back(left, top, width, pitch);
        top += pitch + 1;
    }
    return boxes;
}
