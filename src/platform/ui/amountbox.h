#pragma once

#include <QLineEdit>
#include <optional>

#include "core/moneyamount.h"

// The amount entry box: an exact amount with at most two decimals, a minus sign allowed in
// front and grouping commas allowed ("1,250,000.50"), up to fifteen digits before the
// point. On leaving it shows the amount as "###,###,###,##0.00".
//
// Read it with amount(), never text(): empty when nothing (or only a sign or a point) was
// typed. The text never holds more than an amount: no double between box and database.
class AmountBox : public QLineEdit
{
public:
    explicit AmountBox(QWidget *parent = nullptr);

    std::optional<MoneyAmount> amount() const;
    void setAmount(const MoneyAmount &amount);

protected:
    void focusOutEvent(QFocusEvent *event) override;
};
