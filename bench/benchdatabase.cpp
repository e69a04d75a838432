#include "benchdatabase.h"

#include "data/databasesetup.h"

namespace benchdatabase {

ConnectionSettings create(const ConnectionSettings &where)
{
    DatabaseSetupOptions options;
    options.connection = where;
    options.fiscalYear = 2017;
    options.overwrite = true;
    DatabaseSetup(options).run();
    return where;
}

ConnectionSettings embedded(const QString &name)
{
    ConnectionSettings where;
    where.server = QStringLiteral("(local)");
    where.database = name;
    return where;
}

} // namespace benchdatabase
