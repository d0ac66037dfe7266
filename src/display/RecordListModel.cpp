/*
 * Serves a record table snapshot to a Qt view, formatting each cell on request through
 * RecordCellText. Every change of rows or columns goes through SetSnapshot, so the view sees one
 * reset and never a half-changed table.
 */
#include "display/RecordListModel.h"

CRecordListModel::CRecordListModel(QObject* parent) : QAbstractTableModel(parent) {}

void CRecordListModel::SetSnapshot(RecordListSnapshot snapshot) {
    beginResetModel();
    m_snapshot = std::move(snapshot);
    endResetModel();
}

void CRecordListModel::SetColumns(const QStringList& titles) {
    RecordListSnapshot empty;
    empty.titles = titles;
    SetSnapshot(std::move(empty));
}

void CRecordListModel::ClearRows() {
    // The argument refers into the snapshot being replaced; SetColumns copies the titles before
    // that happens.
    SetColumns(m_snapshot.titles);
}

int CRecordListModel::rowCount(const QModelIndex& parent) const {
    // A table has no child items, so a valid parent has no rows.
    return parent.isValid() ? 0 : int(m_snapshot.records);
}

int CRecordListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_snapshot.titles.size());
}

QVariant CRecordListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return QVariant();
    if (role == Qt::DisplayRole) return RecordCellText(m_snapshot, uint32_t(index.row()), index.column());
    if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
    return QVariant();
}

QVariant CRecordListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Row headers and sections beyond the titles get the base class's default, the section number
    // counted from 1.
    if (orientation != Qt::Horizontal || section < 0 || section >= m_snapshot.titles.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole) return m_snapshot.titles[section];
    if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
    return QVariant();
}
