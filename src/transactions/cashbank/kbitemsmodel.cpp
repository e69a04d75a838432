/*
 * Presents a KbVoucherItems list as a flat Qt table. Each mutator runs the matching list operation
 * inside the begin/end reset, insert or remove notifications, or follows it with dataChanged, so
 * attached views stay in step. data() renders cells through the static text(), which callers can
 * also use without a model, and right-aligns the two amount columns. headerData() and
 * columnWidth() read fixed arrays indexed by the Column enum.
 */
#include "transactions/cashbank/kbitemsmodel.h"

namespace {

// Indexed by Column, so the order here must follow the enum's.
const char *const headers[KbItemsModel::ColumnCount] = {
    "No", "Kas/Bank", "Lawan", "Jenis TR", "DC", "Penjelasan Transaksi", "Nilai", "No. Giro/Cek",
    "Rate Bunga", "Periode Awal", "Periode Akhir", "NO.TRX"};

const int widths[KbItemsModel::ColumnCount] = {36, 90, 95, 70, 30, 260, 110, 95, 75, 85, 85, 60};

// An item with no period date shows an empty cell.
QString dateText(const QDate &date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

} // namespace

KbItemsModel::KbItemsModel(QObject *parent) : QAbstractTableModel(parent)
{
}

void KbItemsModel::clear()
{
    beginResetModel();
    m_items.clear();
    endResetModel();
}

int KbItemsModel::append(const DetailFields &fields, qint64 notrx)
{
    // The new row's index is the count before the append, so beginInsertRows announces the
    // position the item will take.
    const int row = m_items.count();
    beginInsertRows(QModelIndex(), row, row);
    m_items.append(fields, notrx);
    endInsertRows();
    return row;
}

void KbItemsModel::change(int row, const DetailFields &fields)
{
    m_items.change(row, fields);
    // Every column is refreshed because the new fields may touch any of them.
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

void KbItemsModel::setNotrx(int row, qint64 notrx)
{
    m_items.setNotrx(row, notrx);
    // Only the NO.TRX cell depends on the work row number.
    emit dataChanged(index(row, NoTrx), index(row, NoTrx));
}

void KbItemsModel::remove(int row)
{
    beginRemoveRows(QModelIndex(), row, row);
    m_items.removeAt(row);
    endRemoveRows();
}

int KbItemsModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: a valid parent asks for children, and there are none.
    return parent.isValid() ? 0 : m_items.count();
}

int KbItemsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QString KbItemsModel::text(const KbVoucherItem &item, int column)
{
    const DetailFields &f = item.fields;
    switch (column) {
    case No: return item.no;
    case KasBank: return f.kb;
    case Lawan: return f.lawan;
    case JenisTr: return f.jenisTrx;
    case Dc: return f.dc;
    case Penjelasan: return f.keterangan;
    case Nilai: return f.nilai.toGroupedString();
    case Giro: return f.giro;
    case RateBunga: return f.rate.toGroupedString();
    case PeriodeAwal: return dateText(f.tgl1);
    case PeriodeAkhir: return dateText(f.tgl2);
    // Zero means no work row, so the cell stays blank rather than showing 0.
    case NoTrx: return item.notrx != 0 ? QString::number(item.notrx) : QString();
    default: return QString();
    }
}

QVariant KbItemsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_items.count() || index.column() >= ColumnCount)
        return QVariant();
    if (role == Qt::DisplayRole)
        return text(m_items.at(index.row()), index.column());
    if (role == Qt::TextAlignmentRole && (index.column() == Nilai || index.column() == RateBunga))
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    return QVariant();
}

QVariant KbItemsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and out-of-range sections fall back to the base class.
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return QString::fromLatin1(headers[section]);
    return QVariant();
}

int KbItemsModel::columnWidth(int column)
{
    // Out-of-range columns get 0 instead of reading past the array.
    return column >= 0 && column < ColumnCount ? widths[column] : 0;
}
