// Database-layer guard, skipped by the check because its path starts with platform/.
TransactionGuard::TransactionGuard(Database &db) : m_db(db)
{
    m_db.beginTransaction();
}
