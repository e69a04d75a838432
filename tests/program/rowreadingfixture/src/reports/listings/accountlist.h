/*
 * Declares an empty account list built on the engine's query model, so the row-reading check flags
 * both lines naming QSqlQueryModel.
 */
#pragma once

#include <QSqlQueryModel>

class AccountList : public QSqlQueryModel
{
};
