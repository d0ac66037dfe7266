#pragma once
// The property grid: a two-column tree (caption, value) of a PropertyModel's
// categories and items with an editor per kind (line edit, number edit,
// drop-down, date/time, check box) and a help panel under it. Read-only
// items are greyed and open no editor. The view never changes the settings:
// an edit is reported with ValueEdited and the model decides.

#include <QWidget>

class PropertyModel;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

class CPropertyGridView : public QWidget {
    Q_OBJECT
  public:
    explicit CPropertyGridView(QWidget* parent = nullptr);

    // Builds the rows of the model's categories and items (once).
    void SetModel(PropertyModel* model);
    // Builds the rows again after the model was rebuilt.
    void Rebuild();
    // Values, hidden and read-only states from the model.
    void Sync();

    QTreeWidget* Tree() const { return m_tree; }
    // The value row of an item, nullptr when the model has none.
    QTreeWidgetItem* Row(int id) const;
    int RowId(const QTreeWidgetItem* row) const;
    PropertyModel* Model() const { return m_model; }

    // The help panel's height: a fifth of the view, at least 10 pixels.
    static int HelpHeight(int viewHeight);

  signals:
    void ValueEdited(int id, const QString& text);

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void ShowHelp(QTreeWidgetItem* row);
    void OnItemChanged(QTreeWidgetItem* row, int column);

    PropertyModel* m_model = nullptr;
    QTreeWidget* m_tree = nullptr;
    QLabel* m_help = nullptr;
    bool m_syncing = false;
};
