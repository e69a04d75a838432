#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class Database;

// A command on the one connection that runs a stored procedure by name with named
// parameters and a time-out. The procedures the program calls are written once in C++ and
// registered here by name with their declared parameters ("@BLN", ...); they run on the
// same connection and fill the same result tables on both engines.
class ProcedureCommand
{
public:
    enum class CommandType { Text, StoredProcedure };
    using Body = std::function<void(Database &db, const QVariantMap &params)>;

    explicit ProcedureCommand(Database *connection = nullptr) : m_connection(connection) {}

    void setActiveConnection(Database *connection) { m_connection = connection; }
    Database *activeConnection() const { return m_connection; }

    // Setting the text of a known procedure fills the parameter collection from its
    // declaration, every value null.
    void setCommandText(const QString &text);
    QString commandText() const { return m_text; }
    void setCommandType(CommandType type) { m_type = type; }
    CommandType commandType() const { return m_type; }
    // Sets a declared parameter; an unknown name throws DbError.
    void setParameter(const QString &name, const QVariant &value);
    QVariantMap parameters() const { return m_params; }
    void setCommandTimeout(int seconds) { m_timeout = seconds; }
    int commandTimeout() const { return m_timeout; }

    // Runs the procedure (or, for Text, the statement; "EXEC name" runs a procedure).
    // Throws DbError on failure, including the time-out and a sum of a procedure beyond the
    // range of an amount.
    void execute();

    static void registerProcedure(const QString &name, const QStringList &parameterNames, Body body);
    static void unregisterProcedure(const QString &name);
    static bool isRegistered(const QString &name);

private:
    void runProcedure(const QString &name);

    Database *m_connection = nullptr;
    QString m_text;
    CommandType m_type = CommandType::Text;
    QVariantMap m_params;
    int m_timeout = 30;
};
