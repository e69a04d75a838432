// Listed file that now takes a YearTransaction, so the check reports its entry as left behind.
void removeUser(Database &db, const QString &name)
{
    YearTransaction transaction(db);
    db.execute("DELETE FROM TBLUSER WHERE NAMA = ?", {name});
    transaction.commit();
}
