/*
 * Shows a PropertyModel as a two-column tree with a help panel and reports user edits as
 * ValueEdited signals. SetModel makes the rows and tags them with item ids; Sync then copies
 * values, flags and visibility from the model. Edits leave by two ways, the delegate for typed or
 * picked values and OnItemChanged for check boxes. Neither changes the model: the receiver must
 * store the value and call Sync. m_syncing is raised while the view writes rows itself, so that
 * those writes are not taken for edits.
 */
#include "panes/PropertyGridView.h"

#include "panes/PropertyModel.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int kIdRole = Qt::UserRole + 1;
// One format serves for showing, parsing and reporting a time, so the model's text must use it
// too.
constexpr const char* kDateTimeFormat = "yyyy-MM-dd HH:mm:ss";

// Editors by the item's kind; the committed text goes to the grid's
// ValueEdited, not into the tree.
class PropertyDelegate : public QStyledItemDelegate {
  public:
    explicit PropertyDelegate(CPropertyGridView* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override {
        const PropertyItemSpec* spec = Spec(index);
        // Column 0 holds the caption, so an editor opens only over the value.
        if (!spec || index.column() != 1) return nullptr;
        switch (spec->kind) {
        case PropertyKind::List: {
            auto* combo = new QComboBox(parent);
            combo->addItems(PropertyModel::OptionTexts(*spec));
            return combo;
        }
        case PropertyKind::DateTime: {
            auto* edit = new QDateTimeEdit(parent);
            edit->setDisplayFormat(kDateTimeFormat);
            return edit;
        }
        case PropertyKind::Number: {
            auto* edit = new QLineEdit(parent);
            // An item whose binding has a decimals callback accepts a point: "-1.5" can be typed
            // there but not in a whole-number item. Both patterns also let through an empty text
            // or a lone sign, so the receiver still has to judge those.
            const bool decimal = spec->bind.decimals != nullptr;
            edit->setValidator(new QRegularExpressionValidator(
                QRegularExpression(decimal ? "[-+]?[0-9]*[.]?[0-9]*" : "[-+]?[0-9]*"), edit));
            return edit;
        }
        case PropertyKind::Check:
            return nullptr; // toggled by its check box
        case PropertyKind::Text:
            break;
        }
        return new QLineEdit(parent);
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        const QString text = index.data(Qt::DisplayRole).toString();
        // A value that is none of the options gives -1 from findText, which leaves the combo with
        // nothing selected.
        if (auto* combo = qobject_cast<QComboBox*>(editor))
            combo->setCurrentIndex(combo->findText(text));
        else if (auto* dt = qobject_cast<QDateTimeEdit*>(editor))
            dt->setDateTime(QDateTime::fromString(text, kDateTimeFormat));
        else if (auto* line = qobject_cast<QLineEdit*>(editor))
            line->setText(text);
    }

    // The model argument is left unused on purpose: writing to it would show the text before it is
    // accepted. The row keeps its old text until Sync. A commit without any change is reported as
    // well.
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
        QString text;
        if (auto* combo = qobject_cast<QComboBox*>(editor))
            text = combo->currentText();
        else if (auto* dt = qobject_cast<QDateTimeEdit*>(editor))
            text = dt->dateTime().toString(kDateTimeFormat);
        else if (auto* line = qobject_cast<QLineEdit*>(editor))
            text = line->text();
        emit m_grid->ValueEdited(index.data(kIdRole).toInt(), text);
    }

  private:
    // Looked up by id on every call and not cached, because a rebuild can replace the model's
    // items. Gives nullptr while no model is set or the id is unknown.
    const PropertyItemSpec* Spec(const QModelIndex& index) const {
        PropertyModel* model = m_grid->Model();
        const PropertyModel::Item* item = model ? model->Find(index.data(kIdRole).toInt()) : nullptr;
        return item ? item->spec : nullptr;
    }
    CPropertyGridView* m_grid;
};

} // namespace

CPropertyGridView::CPropertyGridView(QWidget* parent) : QWidget(parent) {
    m_tree = new QTreeWidget(this);
    m_tree->setColumnCount(2);
    m_tree->setHeaderHidden(true);
    m_tree->setRootIsDecorated(true);
    m_tree->setAlternatingRowColors(true);
    m_tree->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                            QAbstractItemView::EditKeyPressed);
    m_tree->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_tree->header()->setStretchLastSection(true);
    m_tree->setItemDelegate(new PropertyDelegate(this));
    m_help = new QLabel(this);
    m_help->setWordWrap(true);
    m_help->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_help->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_tree, 1);
    layout->addWidget(m_help);
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* row) { ShowHelp(row); });
    connect(m_tree, &QTreeWidget::itemChanged, this, &CPropertyGridView::OnItemChanged);
}

// A fifth of the view, but at least 10 pixels: 500 gives 100, while 40 would give 8 and so gets
// 10.
int CPropertyGridView::HelpHeight(int viewHeight) {
    return std::max(10, int(viewHeight * 0.2));
}

void CPropertyGridView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_help->setFixedHeight(HelpHeight(height()));
}

// Only the first model is taken; a second call returns at once. Rebuild gets past this by clearing
// m_model beforehand.
void CPropertyGridView::SetModel(PropertyModel* model) {
    if (m_model) return;
    m_model = model;
    m_syncing = true;
    for (const PropertyModel::Category& c : model->Categories()) {
        auto* category = new QTreeWidgetItem(m_tree, {c.caption});
        category->setFirstColumnSpanned(true);
        QFont bold = category->font(0);
        bold.setBold(true);
        category->setFont(0, bold);
        // Enabled but not selectable or editable: a category can be folded, yet never becomes a
        // value row.
        category->setFlags(Qt::ItemIsEnabled);
        for (const PropertyModel::Item& item : c.items) {
            auto* row = new QTreeWidgetItem(category, {item.caption, item.value});
            // Item data is kept per column, and the delegate reads the id from the column being
            // edited, so both columns need it.
            row->setData(0, kIdRole, item.spec->id);
            row->setData(1, kIdRole, item.spec->id);
        }
        category->setExpanded(true);
    }
    m_syncing = false;
    Sync();
}

void CPropertyGridView::Rebuild() {
    PropertyModel* model = m_model;
    // Cleared before the tree for two reasons: SetModel refuses to run while a model is set, and a
    // current-row signal raised by clear() then finds no model and just empties the help.
    m_model = nullptr;
    m_tree->clear();
    if (model) SetModel(model);
}

// Searches both levels and returns the first match. Sync finds its rows this way, so an id must be
// unique within a pane: a second row with the same id would never be updated.
QTreeWidgetItem* CPropertyGridView::Row(int id) const {
    for (int c = 0; c < m_tree->topLevelItemCount(); ++c) {
        QTreeWidgetItem* category = m_tree->topLevelItem(c);
        for (int i = 0; i < category->childCount(); ++i)
            if (category->child(i)->data(0, kIdRole).toInt() == id) return category->child(i);
    }
    return nullptr;
}

// Gives 0 for no row and also for a category, which carries no id; an item with id 0 could not be
// told from these.
int CPropertyGridView::RowId(const QTreeWidgetItem* row) const {
    return row ? row->data(0, kIdRole).toInt() : 0;
}

void CPropertyGridView::Sync() {
    if (!m_model) return;
    m_syncing = true;
    const QColor greyed = palette().color(QPalette::Disabled, QPalette::Text);
    const QColor normal = palette().color(QPalette::Active, QPalette::Text);
    for (const PropertyModel::Category& c : m_model->Categories())
        for (const PropertyModel::Item& item : c.items) {
            QTreeWidgetItem* row = Row(item.spec->id);
            if (!row) continue;
            row->setHidden(item.hidden);
            // Flags are built from nothing each time, so a row that has become read-only loses its
            // editing flag. It stays selectable, which keeps its help readable. Check rows get the
            // checkable flag instead of the editable one, so no text editor opens on them.
            Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
            const bool check = item.spec->kind == PropertyKind::Check;
            if (!item.readOnly) flags |= check ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
            row->setFlags(flags);
            if (check) {
                row->setCheckState(1, item.value == QStringLiteral("1") ? Qt::Checked : Qt::Unchecked);
            } else {
                row->setText(1, item.value);
            }
            row->setForeground(0, item.readOnly ? greyed : normal);
            row->setForeground(1, item.readOnly ? greyed : normal);
        }
    // A category whose items are all hidden is hidden with them.
    for (int c = 0; c < m_tree->topLevelItemCount(); ++c) {
        QTreeWidgetItem* category = m_tree->topLevelItem(c);
        // Drops to false at the first visible row, which also ends the loop. A category with no
        // rows keeps it true, and the childCount test below is what leaves such a category shown.
        bool empty = true;
        for (int i = 0; i < category->childCount() && empty; ++i)
            empty = category->child(i)->isHidden();
        category->setHidden(empty && category->childCount() > 0);
    }
    m_syncing = false;
    // The current row may be the same while its item has changed, and no signal tells of that, so
    // the help is redrawn here.
    ShowHelp(m_tree->currentItem());
}

void CPropertyGridView::OnItemChanged(QTreeWidgetItem* row, int column) {
    // Sync's own changes to text, color and check state raise this signal too. Without the
    // m_syncing test each refresh would come back as a series of edits.
    if (m_syncing || column != 1 || !m_model) return;
    const PropertyModel::Item* item = m_model->Find(RowId(row));
    if (!item || item->spec->kind != PropertyKind::Check) return;
    // Uses the same "1" and "0" that Sync compares with when it sets the box.
    emit ValueEdited(item->spec->id,
                     row->checkState(1) == Qt::Checked ? QStringLiteral("1") : QStringLiteral("0"));
}

void CPropertyGridView::ShowHelp(QTreeWidgetItem* row) {
    const PropertyModel::Item* item = m_model ? m_model->Find(RowId(row)) : nullptr;
    if (!item) {
        m_help->clear();
        return;
    }
    // The label shows rich text, so caption and help are escaped; a "<" in either would otherwise
    // be read as markup. Passing both to one arg call keeps a "%2" inside a caption from being
    // replaced.
    m_help->setText(
        QStringLiteral("<b>%1</b><br>%2")
            .arg(item->caption.toHtmlEscaped(), QString::fromUtf8(item->spec->help).toHtmlEscaped()));
}
