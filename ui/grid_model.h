/*
 * Feeds table views from a vector of rows, where each column computes its cell from the whole row
 * through a function. The template owns the rows and columns, while its plain base lets a window
 * empty a grid without knowing the row type. Rows are replaced as a whole under a model reset, so
 * attached views discard what they knew and read again.
 */
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include <QAbstractTableModel>
#include <QString>
#include <QVariant>

// The rows of a grid: a QTableView model over a vector of rows and column definitions.
namespace ui {

// What every grid model offers the Window: emptying it when the window opens.
class GridModelBase : public QAbstractTableModel {
  Q_OBJECT

 public:
  using QAbstractTableModel::QAbstractTableModel;
  virtual void clear() = 0;
};

// moc cannot process class templates, so Q_OBJECT sits in the base and qobject_cast finds grids
// through it.
template <class Row>
class GridModel : public GridModelBase {
 public:
  struct Column {
    QString heading;
    std::function<QVariant(const Row&)> value;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
  };

  explicit GridModel(std::vector<Column> columns, QObject* parent = nullptr)
      : GridModelBase(parent), columns_(std::move(columns)) {}

  void setRows(std::vector<Row> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
  }
  void clear() override { setRows({}); }

  const std::vector<Row>& rows() const { return rows_; }
  // at() throws std::out_of_range for a bad index; -1 is caught too, as the cast makes it huge.
  const Row& row(int index) const { return rows_.at(static_cast<std::size_t>(index)); }

  int rowCount(const QModelIndex& parent = {}) const override {
    // A valid parent is a cell, and the cells of a flat table have no children.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
  }
  int columnCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
  }

  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) {
      return {};
    }
    const Column& column = columns_[static_cast<std::size_t>(index.column())];
    if (role == Qt::DisplayRole) return column.value(row(index.row()));
    if (role == Qt::TextAlignmentRole) return static_cast<int>(column.alignment);
    return {};
  }

  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < columnCount()) {
      return columns_[static_cast<std::size_t>(section)].heading;
    }
    return GridModelBase::headerData(section, orientation, role);
  }

 private:
  std::vector<Column> columns_;
  std::vector<Row> rows_;
};

}  // namespace ui
