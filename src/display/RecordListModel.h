#pragma once
// The data list's table model: cells are made from the snapshot only when
// the view asks for them, so filling the list with the largest record
// table costs one copy of it.

#include "display/RecordListSnapshot.h"

#include <QAbstractTableModel>

class CRecordListModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit CRecordListModel(QObject* parent = nullptr);

    // Columns and rows of a new snapshot (one model reset).
    void SetSnapshot(RecordListSnapshot snapshot);
    // Columns with new titles and no rows.
    void SetColumns(const QStringList& titles);
    // No rows; the columns stay.
    void ClearRows();

    const RecordListSnapshot& Snapshot() const { return m_snapshot; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

  private:
    RecordListSnapshot m_snapshot;
};
