#pragma once
// A list whose rows can each have their own text and background colour.
// The owner sets a row's colours and the list redraws that row; the cells
// of the row report the colours through the list's model, and a row
// without colours keeps the list's own.

#include <QColor>
#include <QTableWidget>
#include <QTableWidgetItem>

#include <unordered_map>

struct TEXT_BK {
    QColor clrText;
    QColor clrBk;
};

class CLineColorListCtrl : public QTableWidget {
    Q_OBJECT
  public:
    explicit CLineColorListCtrl(QWidget* parent = nullptr);

    // Sets the colours of a row and redraws it.
    void SetRowColor(int row, const TEXT_BK& colors);
    // The colours of a row, nullptr when it has none.
    const TEXT_BK* RowColor(int row) const;

    // Puts a cell whose colours come from its row; returns it.
    QTableWidgetItem* SetItemText(int row, int column, const QString& text);

    // Removes every row and every row colour.
    void DeleteAllItems();

  private:
    std::unordered_map<int, TEXT_BK> m_mapRowColor;
};

// A cell of a CLineColorListCtrl: its foreground and background are the
// colours of its row, when the row has them.
class CLineColorItem : public QTableWidgetItem {
  public:
    explicit CLineColorItem(const QString& text) : QTableWidgetItem(text, UserType) {}
    QVariant data(int role) const override;
};
