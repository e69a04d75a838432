/*
 * Checks typed codes against their tables and, when a code is missing, opens the shared lookup
 * dialog on the candidate codes. check chooses between keeping the code, listing every code and
 * listing the codes that begin with the search. codeLookup turns a kind and a condition into a
 * title and a SELECT. browseCode hands that to the formBROWSE instance and reads back the pick.
 */
#include "app/lookup/codelookup.h"

#include "data/appstate.h"
#include "data/datahelpers.h"
#include "app/lookup/formbrowse.h"
#include "core/texthelpers.h"
#include "platform/db/dialect.h"
#include "platform/ui/messageseam.h"
#include "tables/cashbankaccounts.h"
#include "tables/chartofaccounts.h"

namespace {

// The lookup of a check's codes: the codes of `column` that begin with what was searched.
struct CodeCheck
{
    // The column whose values are matched by prefix.
    QString column;
    // The kind opened when there is a search text.
    int kindWhere;
    // The kind that lists every code, or 0 for none; with 0, an empty search also goes through
    // kindWhere.
    int kindAll;
};

// The code itself when its table has it, else the code picked in the lookup.
QString check(bool exists, const CodeCheck &c, const QString &code, const QString &searched)
{
    if (exists)
        return code;
    // An empty search with a list-all kind opens that kind without a condition. A search such as
    // "11" opens kindWhere with the column's begins-with condition bound to "11".
    if (searched.isEmpty() && c.kindAll != 0)
        return browseCode(c.kindAll);
    return browseCode(c.kindWhere, Dialect::codeBeginsWith(c.column), {Dialect::beginsWithValue(searched)});
}

bool codeExists(const QString &table, const QString &column, const QString &code)
{
    // Existence is tested with recordExists on the application's connection, using the dialect's
    // code comparison.
    return recordExists(*appState().connection, table, Dialect::codeEquals(column), {code});
}

} // namespace

QString checkCurrency(const QString &code)
{
    // An empty code lists every currency through the same condition.
    const QString searched = trimBlanks(code);
    // Both the existence test and the search use the trimmed code, but a found code is returned
    // untrimmed.
    return check(codeExists(QStringLiteral("VA0"), QStringLiteral("va_kode"), searched),
                 {QStringLiteral("va_kode"), lookupkind::CurrencyWhere, 0}, code, searched);
}

QString checkCashBankType(const QString &code)
{
    // The type code is used untrimmed, both for the test and for the search.
    return check(codeExists(QStringLiteral("JENISKB"), QStringLiteral("jeniskb"), code),
                 {QStringLiteral("jeniskb"), lookupkind::CashBankTypeWhere, lookupkind::CashBankType}, code, code);
}

QString checkAccount(const QString &code)
{
    // The existence test accepts any account, while the lookup kinds list only posting accounts.
    return check(ChartOfAccounts(*appState().connection).exists(code),
                 {QStringLiteral("accno"), lookupkind::PostingWhere, lookupkind::Posting}, code, code);
}

QString checkCashBankAccount(const QString &code)
{
    return check(CashBankAccounts(*appState().connection).exists(code),
                 {QStringLiteral("accno"), lookupkind::CashBankWhere, lookupkind::CashBank}, code, code);
}

CodeLookup codeLookup(int kind, const QString &condition)
{
    const QString gm0 = QStringLiteral("TABLE GM0");
    const QString kb = QStringLiteral("TABLE KB");
    const QString jeniskb = QStringLiteral("TABLE JENISKB");
    const QString accounts = QStringLiteral("SELECT accno AS KODE, [desc] AS KETERANGAN FROM GM0");
    const QString cashBank = QStringLiteral("SELECT accno AS KODE, [name] AS KETERANGAN FROM KB");
    const QString types = QStringLiteral("SELECT jeniskb AS KODE, KETERANGAN FROM JENISKB");
    // A kind that takes a condition and gets none lists every row.
    const QString where = QStringLiteral(" WHERE ") + (condition.isEmpty() ? QStringLiteral("1=1") : condition);
    switch (kind) {
    case lookupkind::CurrencyWhere:
        return {QStringLiteral("TABLE VA0"), QStringLiteral("SELECT va_kode AS KODE, va_nama AS KETERANGAN FROM VA0")
                                                 + where + QStringLiteral(" ORDER BY va_kode")};
    case lookupkind::AccountWhere:
        return {gm0, accounts + where + QStringLiteral(" ORDER BY accno")};
    case lookupkind::Account:
        // Kinds without "where" ignore the condition.
        return {gm0, accounts + QStringLiteral(" ORDER BY accno")};
    case lookupkind::CashBankWhere:
        return {kb, cashBank + where + QStringLiteral(" ORDER BY accno")};
    case lookupkind::CashBank:
        return {kb, cashBank + QStringLiteral(" ORDER BY accno")};
    case lookupkind::PostingWhere:
        return {gm0, accounts + where + QStringLiteral(" AND POSTING=1 ORDER BY accno")};
    case lookupkind::Posting:
        return {gm0, accounts + QStringLiteral(" WHERE POSTING=1 ORDER BY accno")};
    case lookupkind::CashBankTypeWhere:
        return {jeniskb, types + where + QStringLiteral(" ORDER BY jeniskb")};
    case lookupkind::CashBankType:
        return {jeniskb, types + QStringLiteral(" ORDER BY jeniskb")};
    default:
        // An unknown kind gives an empty sql, which browseCode treats as nothing to show.
        return {};
    }
}

QString browseCode(int kind, const QString &condition, const QVariantList &values)
{
    const CodeLookup lookup = codeLookup(kind, condition);
    if (lookup.sql.isEmpty())
        return QString();
    // One dialog serves every lookup. Its fields must be set before openLookup, which runs the
    // query from them.
    formBROWSE &dialog = formBROWSE::instance();
    dialog.kategori = lookup.title;
    dialog.sql = lookup.sql;
    dialog.sqlValues = values;
    dialog.openLookup();
    ui::execDialog(dialog);
    // "cancel" marks a close without a pick and is returned as the empty text.
    return dialog.nilai == QLatin1String("cancel") ? QString() : dialog.nilai;
}
