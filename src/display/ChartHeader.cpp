// The header table of the chart: a title over two rows, an information row
// (channels, logs, first and last time) and one statistics row per channel,
// on a grid of ninths of the width.

#include "display/ChartCanvas.h"
#include "display/ChartLayout.h"
#include "display/ChartTexts.h"

namespace {

struct Cell {
    int column; // in ninths
    int span;
    QString text;
};

// Shrinks each box by sx at its left and sy at its top, leaving a strip of background where the
// grid lines are drawn later; c.rowH and the font must be set beforehand.
void DrawCells(ChartCanvas& c, double rowTop, const QColor& back, const std::vector<Cell>& cells) {
    const double W9 = c.W / 9;
    for (const Cell& cell : cells) {
        QRectF box(c.left + cell.column * W9 + c.sx, rowTop + c.sy, cell.span * W9 - c.sx, c.rowH - c.sy);
        c.Fill(box, back);
        c.Text(box, Qt::AlignCenter, cell.text);
    }
}

} // namespace

// Sets c.headerBottom and c.rowH, which the plot layouts read, so it has to run before them.
// Backgrounds and cells come first and the grid last, so that no fill covers a line.
void DrawChartHeader(ChartCanvas& c) {
    const ChartSnapshot& s = c.s;
    const int rows = s.chShowNum + 3;
    // The height follows chNum but the rows follow chShowNum, so hiding channels makes the rows
    // taller: with H 600, top 0, eight channels and three shown, 200 pixels split into 6 rows of
    // 33.3.
    c.headerBottom = int(c.top + HeaderHeight(c.H, s.chNum));
    c.rowH = (c.headerBottom - c.top) / rows;
    const double W9 = c.W / 9;
    const double rowH = c.rowH;

    const int titleHeight = int(2 * rowH);
    c.Fill(QRectF(c.left, c.top, c.W, titleHeight), Qt::white);
    c.Fill(QRectF(c.left, c.top + titleHeight, c.W, c.headerBottom - (c.top + titleHeight)),
           ChartColors::kHeaderBack);

    for (int k = 1; k <= s.chShowNum; ++k) {
        const double rowTop = c.top + (k + 2) * rowH;
        c.Fill(QRectF(c.left, rowTop, 2 * W9, rowH), ChartColors::kChannelCell);
        // The colour patch fills the middle third of the first ninth; the row's cells start at
        // column 1, so DrawCells below does not cover it.
        c.Fill(QRectF(QPointF(c.left + W9 / 3, rowTop + rowH / 6 + c.sy),
                      QPointF(c.left + 2 * W9 / 3, rowTop + rowH - rowH / 6)),
               CurveColor(k - 1));
    }

    c.SetFont(c.Font(rowH / 1.3));
    QString title = s.deviceName + ' ' + s.text.logsGraph + " (SN:" + s.serial + ')';
    c.Text(QRectF(c.left, c.top, c.W, 2 * rowH), Qt::AlignCenter, title);

    c.SetFont(c.Font(rowH / 1.8));
    // At least one record is required here, since the last stamp is read at logCount - 1.
    const char* first = s.logTime[0];
    const char* last = s.logTime[s.logCount - 1];
    DrawCells(c, c.top + 2 * rowH, ChartColors::kInfoCell,
              {{0, 2, QString::number(s.chShowNum) + ' ' + s.text.channels},
               {2, 1, QString::number(s.logCount) + ' ' + s.text.logs},
               {3, 1, s.text.begin},
               {4, 2, StampText(first)},
               {6, 1, s.text.end},
               {7, 2, StampText(last)}});

    const QString& maximum = s.text.maximum;
    const QString& minimum = s.text.minimum;
    const QString& average = s.text.average;
    for (int k = 1; k <= s.chShowNum; ++k) {
        const int ch = k - 1;
        const int decimals = s.chDecimal[ch];
        DrawCells(c, c.top + (k + 2) * rowH, ChartColors::kChannelCell,
                  {{1, 1, HeaderChannelName(s, k)},
                   {2, 1, s.chTitle[ch]},
                   {3, 1, maximum},
                   {4, 1, StatValueText(s.chMax[ch], decimals)},
                   {5, 1, minimum},
                   {6, 1, StatValueText(s.chMin[ch], decimals)},
                   {7, 1, average},
                   {8, 1, StatValueText(s.chAvg[ch], decimals)}});
    }

    // The information row has no line at the first, fifth and eighth ninth.
    for (int i = 2; i <= rows; ++i) {
        const double y = c.top + i * rowH;
        c.Line(c.left, y, c.left + c.W, y, ChartColors::kGrid, c.sx);
    }
    for (int i = 0; i <= 9; ++i) {
        // These three positions lie inside the two-ninth cells of the information row, so their
        // lines start one row lower, at the statistics rows.
        const bool fromRow3 = i == 1 || i == 5 || i == 8;
        const double x = c.left + i * c.W / 9;
        c.Line(x, c.top + (fromRow3 ? 3 : 2) * rowH, x, c.headerBottom - c.sy, ChartColors::kGrid, c.sx);
    }
}
