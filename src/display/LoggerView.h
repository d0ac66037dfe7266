#pragma once
// The chart view in the middle of the main frame. It keeps the drawn chart
// as an image, redraws it when asked (never while a download runs), and
// turns the chart into an instrument: a cursor line with a status-bar
// read-out, a zoom drag that cuts the table, and a right click outside the
// plot that chooses the shown channels.

#include "app/ResourceIds.h"
#include "display/ChartPicking.h"
#include "display/PagedChartPages.h"
#include "display/PrintSetup.h"

#include <QImage>
#include <QPoint>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <functional>
#include <vector>

class QCheckBox;
class QPagedPaintDevice;
class QPainter;
class QPrinter;

// The redraw request and what its lParam asks for.
constexpr int WM_DIAGRAM_REDRAW = 0x414;
constexpr int REDRAW_FILE = 20;     // redraw, title: the data file's name
constexpr int REDRAW_REALTIME = 30; // redraw, title: "Realtime"

class CLoggerView : public QWidget {
    Q_OBJECT
  public:
    explicit CLoggerView(QWidget* parent = nullptr);

    // Draws the chart from the shared records into the view's image and
    // shows it. Refused (with a diagnostic line) while a download runs;
    // without records the view is white and has no plot.
    void DrawDiagram();

    // Draws the chart on another painter (printer, PDF, export image) into
    // drawRect, scaled from the view's size; in program mode 1500 the shown
    // page of the paged chart with its channel strip.
    ChartXMap DrawDiagramOn(QPainter& painter, const QRect& drawRect) const;

    // WM_DIAGRAM_REDRAW: 20 redraws and shows the file name as the title,
    // 30 redraws and shows "Realtime"; others do nothing. Returns 1.
    int OnRedrawRequest(int wParam, int lParam);
    // The same request from any thread, handled later on the UI thread;
    // requests made before it is handled run as one (the last lParam).
    void PostRedrawRequest(int lParam);

    // The chart as drawn last (white without records).
    const QImage& ChartImage() const { return m_cache; }
    const ChartRect& PlotRect() const { return m_rcPlot; }
    // Texts of the status bar panes the read-out writes (index = pane).
    QString ReadoutText(int pane) const;
    // Empties the cursor time and channel panes and forgets the cursor line.
    void ClearReadout();
    QPoint CursorLine() const { return m_ptCursorLine; }
    bool Dragging() const { return m_bDragging != 0; }

    // Exports, printing and the Celsius/Fahrenheit conversion
    // (LoggerViewExports.cpp, LoggerViewPrint.cpp). The exports ask for
    // their file unless the voice flag of the export is set.
    void OnExportBmp();
    void OnExportPdf();
    void OnExportExcel();
    void OnOthersCf();
    // Print dialog, then one landscape page; the preview shows that page.
    // Both start from the printer and page chosen in Print Setup.
    void OnFilePrint();
    void OnFilePrintPreview();
    void OnFilePrintSetup();
    const PrintSetup& PrintChoice() const { return m_printSetup; }
    // The chart scaled to the device's page (landscape) at its resolution;
    // false when the device refused the page.
    bool PrintPage(QPagedPaintDevice* device, int resolution);
    // The printed page as the PDF file the printer names, written whole or
    // not at all; false when it could not be.
    bool PrintPdfFile(const QPrinter& printer);
    // The export picture at the view's size, as the BMP export saves it (in
    // program mode 1500 the shown page with its channel strip).
    QImage ExportPicture();

    int32_t m_bPrinting = 0; // 1 from printing until the next screen paint
    int32_t m_nPrintWidth = 0;
    int32_t m_nPrintHeight = 0;
    // The paged chart of program mode 1500 (LoggerViewPaged.cpp). Drawing
    // builds the channel strip under the page label at the first drawing
    // after a load, reads it at every drawing, and rebuilds it scaled after
    // a resize. Back and Next turn the pages (Next wraps to the first);
    // both do nothing where their commands are not offered
    // (PageBackOffered, PageNextOffered).
    void DrawDiagram_Final2();
    void OnPageBack();
    void OnPageNext();
    // The strip's boxes: "All" and one per channel (CH1 ...), empty before
    // the first paged drawing.
    QCheckBox* StripAllBox() const { return m_stripAll; }
    const std::vector<QCheckBox*>& StripChannelBoxes() const { return m_stripBoxes; }
    const StripBoxes& StripLayout() const { return m_stripLayout; }
    const PageShown& ShownOnPages() const { return m_pageShown; }

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    // Builds the strip under the page label, ending before labelsLeft (the
    // Y-axis labels' left edge).
    void CreateChannelStrip(bool fixed, const QRectF& label, int channels, double labelsLeft);
    // Paints the strip's boxes as shown, in view coordinates.
    void PaintStripWidgets(QPainter& painter) const;
    void ReadChannelStrip();
    void OnChannelStripAll(bool checked);
    void TurnPage(int page);

    std::vector<QCheckBox*> m_stripBoxes;
    QCheckBox* m_stripAll = nullptr;
    QCheckBox* m_stripFocus = nullptr; // hidden; takes the focus only
    StripBoxes m_stripLayout;
    PageShown m_pageShown;

    // Mouse handling (LoggerViewMouse.cpp).
    void OnMouseMove(QPoint point);
    void OnLButtonDown(QPoint point);
    void OnLButtonUp(QPoint point);
    void OnRButtonDown(QPoint point);
    void OnRButtonUp(QPoint point);
    void ShowReadout(int x);
    void ChooseChannels();
    bool InPlot(QPoint point) const { return m_rcPlot.Contains(point.x(), point.y()); }
    void SetPane(int pane, const QString& text);

    void SetTitle(const QString& title);

    ChartRect m_rcPlot;
    ChartXMap m_xMap;
    QPoint m_ptDragStart;
    QPoint m_ptDragEnd;
    uint8_t m_bDragging = 0;
    QPoint m_ptCursorLine; // x 0: no line

    QImage m_cache;
    PrintSetup m_printSetup;
    QTimer m_resizeTimer;
    std::atomic<int> m_pendingRedraw{0};
    QString m_readout[19];
};
