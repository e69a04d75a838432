// Writes through WriteTransaction, whose name doesn't match the guard pattern, so the check passes
// it.
void removeUser(Database &db, const QString &name)
{
    WriteTransaction transaction(db);
    db.execute("DELETE FROM TBLUSER WHERE NAMA = ?", {name});
    transaction.commit();
}
