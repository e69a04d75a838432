#include "platform/db/postgresdependentviews.h"

#include "platform/db/database.h"

namespace {

// Every view over the table, with the length of its longest path of views down to the
// table: a view comes after all the views it reads when sorted by that length.
const char *const dependentViewsSql = R"(
WITH RECURSIVE deps(oid, depth) AS (
    SELECT r.ev_class, 1
    FROM pg_depend d JOIN pg_rewrite r ON r.oid = d.objid
    WHERE d.classid = 'pg_rewrite'::regclass AND r.ev_class <> d.refobjid
      AND d.refobjid = (SELECT c.oid FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
                        WHERE n.nspname = current_schema() AND c.relname = ?)
    UNION
    SELECT r.ev_class, deps.depth + 1
    FROM deps JOIN pg_depend d ON d.refobjid = deps.oid JOIN pg_rewrite r ON r.oid = d.objid
    WHERE d.classid = 'pg_rewrite'::regclass AND r.ev_class <> d.refobjid)
SELECT v.relname, pg_get_viewdef(v.oid), MAX(deps.depth)
FROM deps JOIN pg_class v ON v.oid = deps.oid
WHERE v.relkind = 'v'
GROUP BY v.oid, v.relname
ORDER BY MAX(deps.depth), v.relname)";

} // namespace

PostgresDependentViews::PostgresDependentViews(const Database &db, const QString &table) : m_db(db)
{
    QueryRows q = m_db.exec(QString::fromLatin1(dependentViewsSql), {m_db.dialect().catalogName(table)});
    while (q.next())
        m_views << View{q.value(0).toString(), q.value(1).toString()};
}

void PostgresDependentViews::drop() const
{
    for (auto it = m_views.crbegin(); it != m_views.crend(); ++it)
        m_db.executeNative(QStringLiteral("DROP VIEW ") + m_db.dialect().quoteName(it->name));
}

void PostgresDependentViews::recreate() const
{
    for (const View &v : m_views)
        m_db.executeNative(QStringLiteral("CREATE VIEW %1 AS %2").arg(m_db.dialect().quoteName(v.name), v.select));
}
