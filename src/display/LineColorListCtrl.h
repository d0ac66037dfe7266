#pragma once
// A list whose rows can each have their own text and background colour.
// The rows live in a model over a ring of fixed capacity: appending a block
// of rows is one insertion, emptying the list is one reset, whatever the
// number of rows (item-per-cell lists were emptied cell by cell, which an
// accessibility bridge turns into minutes of work).

#include <QAbstractTableModel>
#include <QColor>
#include <QStringList>
#include <QTableView>

#include <optional>
#include <vector>

struct TEXT_BK {
    QColor clrText;
    QColor clrBk;
};

class CLineColorListModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    // Holds at most `capacity` rows; appending beyond drops the oldest.
    CLineColorListModel(const QStringList& titles, int capacity, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Appends rows (each up to columnCount texts) with the same colours.
    void AppendRows(const std::vector<QStringList>& rows, const TEXT_BK& colors);
    // Sets the colours of a row and redraws it.
    void SetRowColor(int row, const TEXT_BK& colors);
    // The colours of a row, nullptr when it has none.
    const TEXT_BK* RowColor(int row) const;
    QString Text(int row, int column) const;
    // Removes every row and every row colour in one step.
    void Clear();
    int Capacity() const { return int(m_ring.size()); }

  private:
    struct Row {
        QStringList cells;
        std::optional<TEXT_BK> colors;
    };
    const Row& At(int row) const { return m_ring[size_t((m_first + row) % Capacity())]; }
    Row& At(int row) { return m_ring[size_t((m_first + row) % Capacity())]; }

    QStringList m_titles;
    std::vector<Row> m_ring;
    int m_first = 0;
    int m_count = 0;
};

class CLineColorListCtrl : public QTableView {
    Q_OBJECT
  public:
    CLineColorListCtrl(const QStringList& titles, int capacity, QWidget* parent = nullptr);

    CLineColorListModel* Model() const { return m_model; }
    int RowCount() const { return m_model->rowCount(); }
    QString ItemText(int row, int column) const { return m_model->Text(row, column); }
    void AppendRows(const std::vector<QStringList>& rows, const TEXT_BK& colors) {
        m_model->AppendRows(rows, colors);
    }
    void SetRowColor(int row, const TEXT_BK& colors) { m_model->SetRowColor(row, colors); }
    const TEXT_BK* RowColor(int row) const { return m_model->RowColor(row); }
    // Removes every row and every row colour.
    void DeleteAllItems() { m_model->Clear(); }

  private:
    CLineColorListModel* m_model;
};
