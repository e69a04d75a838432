/* Holds a plain guard inside a file the write-transaction check exempts by path. */
class WriteTransaction
{
    TransactionGuard m_transaction;
};
