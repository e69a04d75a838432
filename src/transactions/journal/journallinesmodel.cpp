/*
 * Qt table model that shows the journal voucher's lines in eight columns and keeps the grid at one
 * row or more. Edits go through append, replace and remove, which change the JournalVoucher and
 * tell the view: a real change in row count uses begin/end insert or remove, while the step
 * between no lines and one line only emits dataChanged on row 0, because rowCount reports one row
 * either way. data and headerData share the column tests for alignment, and columnWidth turns
 * fixed twip widths into pixels.
 */
#include "transactions/journal/journallinesmodel.h"

namespace {

// Header texts indexed by Column, so their order must follow the enum.
const char *const headers[] = {"ACC NO", "DC", "KETERANGAN", "JUMLAH (Rp)", "JUMLAH (ASLI)", "RATE", "VALUTA", "NO.TRX"};
// Twips of the original layout, 15 to a pixel.
const int widthsTwips[] = {1500, 500, 6000, 2500, 2500, 800, 1100, 1000};

// Account, side, rate and currency code are centred in both cells and headers.
bool isCentred(int column)
{
    return column == JournalLinesModel::AccNo || column == JournalLinesModel::Dc
           || column == JournalLinesModel::Rate || column == JournalLinesModel::Valuta;
}

// Only the two amount columns are right-aligned; every other column not centred is left-aligned.
bool isAmount(int column)
{
    return column == JournalLinesModel::JumlahRp || column == JournalLinesModel::JumlahAsli;
}

} // namespace

JournalLinesModel::JournalLinesModel(QObject *parent) : QAbstractTableModel(parent) {}

void JournalLinesModel::clear()
{
    beginResetModel();
    m_voucher.clear();
    endResetModel();
}

int JournalLinesModel::append(const JournalLine &line)
{
    // The line count before appending is the row the new line takes.
    const int row = m_voucher.count();
    if (row == 0) {
        // The empty row becomes the first line.
        m_voucher.append(line);
        // Row 0 was already shown as the empty row, so the row count stays one and only its cells
        // change.
        emit dataChanged(index(0, 0), index(0, ColumnCount - 1));
        return 0;
    }
    // From the second line on, the view gains a row at the end.
    beginInsertRows(QModelIndex(), row, row);
    m_voucher.append(line);
    endInsertRows();
    return row;
}

void JournalLinesModel::replace(int row, const JournalLine &line)
{
    m_voucher.replace(row, line);
    // Only the row's cells change; the row count stays the same.
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

void JournalLinesModel::remove(int row)
{
    // With one line left, removing it keeps rowCount at one (the empty row takes its place), so
    // the view loses no row.
    if (m_voucher.count() == 1) {
        // The only line gives way to the empty row.
        m_voucher.remove(row);
        emit dataChanged(index(0, 0), index(0, ColumnCount - 1));
        return;
    }
    beginRemoveRows(QModelIndex(), row, row);
    m_voucher.remove(row);
    endRemoveRows();
}

int JournalLinesModel::rowCount(const QModelIndex &parent) const
{
    // qMax keeps at least one row even with no lines; a valid parent asks for children, which a
    // flat table has none of.
    return parent.isValid() ? 0 : qMax(1, m_voucher.count());
}

int JournalLinesModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QString JournalLinesModel::text(const JournalLine &line, int column) const
{
    switch (column) {
    case AccNo: return line.accno;
    case Dc: return line.dc;
    case Keterangan: return line.trdesc;
    case JumlahRp: return line.tramt.toGroupedString();
    case JumlahAsli: return line.trava.toGroupedString();
    case Rate: return line.rate.toPlainString();
    case Valuta: return line.vaKode;
    // A line without a work number shows nothing; an edited ledger line with 0 shows "0".
    case NoTrx: return line.notrx ? QString::number(*line.notrx) : QString();
    default: return QString();
    }
}

QVariant JournalLinesModel::data(const QModelIndex &index, int role) const
{
    // rowCount() counts the empty row, so an index on it passes here and is dealt with below.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= ColumnCount)
        return QVariant();
    if (role == Qt::TextAlignmentRole) {
        if (isCentred(index.column()))
            return int(Qt::AlignCenter);
        // Amount cells are right-aligned and the other non-centred ones left-aligned, all
        // vertically centred.
        return int((isAmount(index.column()) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    // The empty row gets alignment but no text.
    if (role != Qt::DisplayRole || isEmptyRow(index.row()))
        return QVariant();
    return text(m_voucher.line(index.row()), index.column());
}

QVariant JournalLinesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and sections outside the columns fall back to the base class.
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return QString::fromLatin1(headers[section]);
    if (role == Qt::TextAlignmentRole) {
        if (isCentred(section))
            return int(Qt::AlignHCenter | Qt::AlignBottom);
        // Header alignment follows the cells' horizontal rule but sits at the bottom.
        return int((isAmount(section) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignBottom);
    }
    return QVariant();
}

int JournalLinesModel::columnWidth(int column)
{
    // For example AccNo's 1500 twips give 100 pixels and KETERANGAN's 6000 give 400; a column out
    // of range gives 0.
    return column >= 0 && column < ColumnCount ? widthsTwips[column] / 15 : 0;
}
