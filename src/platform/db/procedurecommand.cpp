/*
 * Runs commands on one Database, either a statement text or a C++ procedure looked up by name in a
 * process-wide registry. registerProcedure stores each body under its trimmed, upper-cased name
 * with its parameter names. setCommandText seeds the parameter map from that declaration,
 * setParameter fills it, and execute() either dispatches to runProcedure or runs the text. Both
 * paths run inside TimeoutScope, which applies the command's time-out for the run and restores the
 * previous one afterwards.
 */
#include "platform/db/procedurecommand.h"

#include <QRegularExpression>

#include "core/amountoverflow.h"
#include "platform/db/database.h"

namespace {

struct Procedure
{
    QStringList parameterNames;
    ProcedureCommand::Body body;
};

// A function-local static is built on first use, so procedures registered during static
// initialisation in other files still find the map.
QMap<QString, Procedure> &registry()
{
    static QMap<QString, Procedure> procedures;
    return procedures;
}

// Names compare without case or surrounding spaces: " up_Sum " and "UP_SUM" give the same key.
QString key(const QString &name)
{
    return name.trimmed().toUpper();
}

// Restores the connection's time-out when a run ends, however it ends.
class TimeoutScope
{
public:
    // The connection's time-out is read before it is replaced, so the destructor can put it back.
    TimeoutScope(Database &db, int seconds) : m_db(db), m_previous(db.commandTimeout())
    {
        m_db.setCommandTimeout(seconds);
        m_db.beginCommand();
    }
    // The restore is guarded because a throw from this destructor while a failed command unwinds
    // would terminate the program.
    ~TimeoutScope()
    {
        m_db.endCommand();
        try {
            m_db.setCommandTimeout(m_previous);
        } catch (...) {
        }
    }

private:
    Database &m_db;
    int m_previous;
};

} // namespace

void ProcedureCommand::setCommandText(const QString &text)
{
    m_text = text;
    // Parameters of an earlier text are dropped. A text naming no registered procedure leaves the
    // map empty, so every setParameter then throws.
    m_params.clear();
    const auto it = registry().constFind(key(text));
    if (it != registry().constEnd())
        for (const QString &p : it->parameterNames)
            m_params.insert(p.toUpper(), QVariant());
}

void ProcedureCommand::setParameter(const QString &name, const QVariant &value)
{
    const QString k = name.toUpper();
    if (!m_params.contains(k))
        throw DbError(QStringLiteral("Item cannot be found in the collection corresponding to "
                                     "the requested name or ordinal."));
    m_params.insert(k, value);
}

void ProcedureCommand::execute()
{
    if (!m_connection || !m_connection->isOpen())
        throw DbError(QStringLiteral("The connection cannot be used to perform this operation. "
                                     "It is either closed or invalid in this context."));
    if (m_type == CommandType::StoredProcedure) {
        runProcedure(m_text);
        return;
    }
    // Only "EXEC name" or "EXECUTE name" with nothing after the name matches. "EXEC up_X 1" goes
    // to the connection as plain text.
    static const QRegularExpression execStatement(QStringLiteral(R"(^\s*EXEC(?:UTE)?\s+(\w+)\s*$)"),
                                                  QRegularExpression::CaseInsensitiveOption);
    const auto m = execStatement.match(m_text);
    if (m.hasMatch()) {
        runProcedure(m.captured(1));
        return;
    }
    TimeoutScope scope(*m_connection, m_timeout);
    m_connection->execute(m_text);
}

void ProcedureCommand::runProcedure(const QString &name)
{
    const auto it = registry().constFind(key(name));
    if (it == registry().constEnd())
        throw DbError(QStringLiteral("Could not find stored procedure '%1'.").arg(name));
    QVariantMap params;
    // The map is built from the declaration, not from m_params, so a parameter never set arrives
    // as a null QVariant.
    for (const QString &p : it->parameterNames)
        params.insert(p.toUpper(), m_params.value(p.toUpper()));
    // The scope starts only after the lookup, so an unknown procedure throws without touching the
    // connection's time-out.
    TimeoutScope scope(*m_connection, m_timeout);
    try {
        it->body(*m_connection, params);
    } catch (const AmountOverflow &e) {
        // A sum of the procedure beyond the range of an amount ends it as the server's own
        // sum would.
        throw DbError(e.message());
    }
}

void ProcedureCommand::registerProcedure(const QString &name, const QStringList &parameterNames,
                                         Body body)
{
    registry().insert(key(name), Procedure{parameterNames, std::move(body)});
}

void ProcedureCommand::unregisterProcedure(const QString &name)
{
    registry().remove(key(name));
}

bool ProcedureCommand::isRegistered(const QString &name)
{
    return registry().contains(key(name));
}
