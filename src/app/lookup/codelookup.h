#pragma once

#include <QString>
#include <QVariantList>

// Code checks of the entry fields and the code lookup dialog behind them.
//
// A check returns the code to put back into the field: the code itself (as passed) when
// its table has it, otherwise the code the user picks in the lookup dialog among the codes
// that begin with what was typed (every code when nothing was typed), or the empty text
// when nothing was picked. Codes compare without case and trailing blanks; a typed % or _
// is an ordinary character. Database errors reach the caller as DbError.
//
//     txtACCNO->setValue(checkAccount(txtACCNO->value()));

// Currencies of VA0; the code is trimmed of blanks for the search, returned untrimmed.
QString checkCurrency(const QString &code);
// Cash/bank types of JENISKB.
QString checkCashBankType(const QString &code);
// Accounts of GM0: any existing account is accepted, posting or not; the dialog lists
// posting accounts only.
QString checkAccount(const QString &code);
// Cash/bank accounts of KB.
QString checkCashBankAccount(const QString &code);

// The lookup kinds, each with the dialog's title and its query (KODE, KETERANGAN in code
// order). Kinds marked "where" take a condition, SQL text with "?" for its bound values
// (none: every row):
//   1 VA0 where        2 GM0 where        3 GM0            4 KB where       5 KB
//   6 GM0 where, posting accounts         7 GM0 posting accounts
//   8 JENISKB where    9 JENISKB
namespace lookupkind {
enum : int { CurrencyWhere = 1, AccountWhere, Account, CashBankWhere, CashBank,
             PostingWhere, Posting, CashBankTypeWhere, CashBankType };
}

struct CodeLookup
{
    QString title;   // "TABLE GM0"
    QString sql;     // empty for a kind that does not exist
};
CodeLookup codeLookup(int kind, const QString &condition);

// Opens the lookup dialog of a kind on its codes and returns the code picked, or the empty
// text when the dialog was closed without a pick or with the header selected. A kind
// outside 1..9 shows nothing and gives the empty text.
QString browseCode(int kind, const QString &condition = QString(), const QVariantList &values = {});
