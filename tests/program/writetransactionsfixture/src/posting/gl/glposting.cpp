// Plain guard outside the database layer, which the check must report.
void checkMonth(Database &db)
{
    TransactionGuard guard(db);
    guard.commit();
}
