/*
 * Parses and evaluates a small formula language. It covers fields in braces, {@name} references to
 * other formulas, quoted text, numbers, TRUE and FALSE, IF THEN ELSE, six functions, + and -,
 * comparisons, IN TO, NOT, AND and OR. Parser pulls tokens from Tokenizer one at a time and builds
 * a tree of Node by recursive descent; Formula keeps the root. bind() and bindFormulas() store
 * resolved slots on the nodes, and evaluateNode() then reads values through the Context. A null
 * operand usually yields null, except under ISNULL and where AND or OR is already decided.
 */
#include "platform/report/formula.h"

#include <vector>

struct Formula::Node
{
    enum class Kind { Literal, Field, FormulaRef, Not, And, Or, Compare, InRange, Call, Arithmetic, Negate, If };
    Kind kind = Kind::Literal;
    // This is the character index in the formula text where the node's token began; errors raised
    // while evaluating the node point there.
    int position = 0;
    FormulaValue literal;
    FieldName field;
    int slot = -1;  // a field's slot, a formula reference's index
    QString name;   // formula name, function name, comparison or arithmetic operator
    std::vector<std::unique_ptr<Node>> children;
};

namespace {

using Node = Formula::Node;
using NodePtr = std::unique_ptr<Node>;

struct Token
{
    enum class Type { End, Field, FormulaRef, Text, Number, Word, Operator, LeftParen, RightParen, Comma, Minus, Plus };
    Type type = Type::End;
    QString text;
    int position = 0;
};

class Tokenizer
{
public:
    explicit Tokenizer(const QString &text) : m_text(text) {}

    // The next token; End once the text is used up. Tokens are read as the parser asks
    // for them, so a fault is reported where the formula stops making sense.
    Token nextToken()
    {
        skipBlanks();
        if (m_pos >= m_text.size())
            return Token{Token::Type::End, QString(), int(m_pos)};
        return next();
    }

private:
    void skipBlanks()
    {
        while (m_pos < m_text.size() && m_text.at(m_pos).isSpace())
            ++m_pos;
    }

    Token next()
    {
        const int start = int(m_pos);
        const QChar c = m_text.at(m_pos);
        // The first character picks the token kind: brace, quote, digit, letter or underscore.
        // Anything else is a one- or two-character symbol.
        if (c == QLatin1Char('{'))
            return braced(start);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"'))
            return quoted(start, c);
        if (c.isDigit())
            return numberToken(start);
        // Keywords and function names are all read as words; the parser tells them apart.
        if (c.isLetter() || c == QLatin1Char('_')) {
            while (m_pos < m_text.size() && (m_text.at(m_pos).isLetterOrNumber() || m_text.at(m_pos) == QLatin1Char('_')))
                ++m_pos;
            return {Token::Type::Word, m_text.mid(start, m_pos - start), start};
        }
        // The symbol is consumed before the switch, so for '<' and '>' m_pos already points at a
        // possible second character.
        ++m_pos;
        switch (c.unicode()) {
        case '(':
            return {Token::Type::LeftParen, QStringLiteral("("), start};
        case ')':
            return {Token::Type::RightParen, QStringLiteral(")"), start};
        case ',':
            return {Token::Type::Comma, QStringLiteral(","), start};
        case '-':
            return {Token::Type::Minus, QStringLiteral("-"), start};
        case '+':
            return {Token::Type::Plus, QStringLiteral("+"), start};
        case '=':
            return {Token::Type::Operator, QStringLiteral("="), start};
        case '<':
        case '>': {
            QString op(c);
            // "<=", ">=" and "<>" join into one operator, but "=>" does not: it gives "=" followed
            // by a separate ">".
            if (m_pos < m_text.size() && (m_text.at(m_pos) == QLatin1Char('=')
                                          || (c == QLatin1Char('<') && m_text.at(m_pos) == QLatin1Char('>'))))
                op += m_text.at(m_pos++);
            return {Token::Type::Operator, op, start};
        }
        default:
            throw FormulaError(QStringLiteral("The character '%1' is not part of the formula language.").arg(c), start);
        }
    }

    Token braced(int start)
    {
        // The first } closes the reference, so a name cannot itself contain }.
        const qsizetype close = m_text.indexOf(QLatin1Char('}'), m_pos);
        if (close < 0)
            throw FormulaError(QStringLiteral("The } is missing."), start);
        // The inside is trimmed, so "{ @Total }" and "{@Total}" are the same reference.
        const QString inside = m_text.mid(m_pos + 1, close - m_pos - 1).trimmed();
        m_pos = close + 1;
        if (inside.startsWith(QLatin1Char('@'))) {
            const QString name = inside.mid(1).trimmed();
            if (name.isEmpty())
                throw FormulaError(QStringLiteral("A formula name is missing after @."), start);
            return {Token::Type::FormulaRef, name, start};
        }
        // Field names are checked as they are read, so an unknown name fails at its own position.
        // operand() relies on this when it dereferences fromText() again.
        if (!FieldName::fromText(inside))
            throw FormulaError(QStringLiteral("This field name is not known: {%1}.").arg(inside), start);
        return {Token::Type::Field, inside, start};
    }

    // Either quote may open a string, and only the same quote closes it. A doubled quote stands
    // for one, so 'it''s' reads as it's.
    Token quoted(int start, QChar quote)
    {
        QString value;
        ++m_pos;
        while (m_pos < m_text.size()) {
            const QChar c = m_text.at(m_pos++);
            if (c != quote) {
                value += c;
                continue;
            }
            if (m_pos < m_text.size() && m_text.at(m_pos) == quote) {
                value += quote;
                ++m_pos;
                continue;
            }
            return {Token::Type::Text, value, start};
        }
        throw FormulaError(QStringLiteral("The string is missing its closing quote."), start);
    }

    Token numberToken(int start)
    {
        while (m_pos < m_text.size() && m_text.at(m_pos).isDigit())
            ++m_pos;
        // A point belongs to the number only when a digit follows it. "12.5" is one token, but in
        // "12." the point is left over and next() rejects it as an unknown character.
        if (m_pos + 1 < m_text.size() && m_text.at(m_pos) == QLatin1Char('.') && m_text.at(m_pos + 1).isDigit()) {
            ++m_pos;
            while (m_pos < m_text.size() && m_text.at(m_pos).isDigit())
                ++m_pos;
        }
        return {Token::Type::Number, m_text.mid(start, m_pos - start), start};
    }

    QString m_text;
    qsizetype m_pos = 0;
};

// Keywords match in any case, so "And", "AND" and "and" are the same.
bool isWord(const Token &t, const char *word)
{
    return t.type == Token::Type::Word && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

class Parser
{
public:
    explicit Parser(const QString &text) : m_tokenizer(text) {}

    NodePtr parseAll()
    {
        // A formula of only blanks yields End at once and is reported as empty at position 0.
        if (peek().type == Token::Type::End)
            throw FormulaError(QStringLiteral("The formula is empty."), 0);
        NodePtr root = orExpression();
        // Anything the grammar did not take is reported at its first token, for example a second
        // expression after a complete one.
        if (peek().type != Token::Type::End)
            throw FormulaError(QStringLiteral("The remaining text does not appear to be part of the formula."),
                               peek().position);
        return root;
    }

private:
    // Tokens are kept once read. peek() can repeat freely, and m_tokens.at(m_index - 1) gives the
    // last token taken, which error messages use for their position.
    const Token &peek()
    {
        if (m_index == m_tokens.size())
            m_tokens << m_tokenizer.nextToken();
        return m_tokens.at(m_index);
    }
    Token take()
    {
        const Token t = peek();
        ++m_index;
        return t;
    }

    static NodePtr makeNode(Node::Kind kind, int position)
    {
        auto n = std::make_unique<Node>();
        n->kind = kind;
        n->position = position;
        return n;
    }

    NodePtr binary(Node::Kind kind, int position, NodePtr left, NodePtr right)
    {
        NodePtr n = makeNode(kind, position);
        n->children.push_back(std::move(left));
        n->children.push_back(std::move(right));
        return n;
    }

    // Precedence runs from loosest to tightest: OR, AND, NOT, a single comparison, + and -, then
    // operands. OR and AND group to the left, so "a OR b OR c" is (a OR b) OR c.
    NodePtr orExpression()
    {
        NodePtr left = andExpression();
        while (isWord(peek(), "or")) {
            const int pos = take().position;
            left = binary(Node::Kind::Or, pos, std::move(left), andExpression());
        }
        return left;
    }

    NodePtr andExpression()
    {
        NodePtr left = notExpression();
        while (isWord(peek(), "and")) {
            const int pos = take().position;
            left = binary(Node::Kind::And, pos, std::move(left), notExpression());
        }
        return left;
    }

    // NOT takes another NOT-expression, so "NOT NOT x" nests. It binds looser than comparisons, so
    // "NOT a = b" is NOT (a = b).
    NodePtr notExpression()
    {
        if (!isWord(peek(), "not"))
            return comparison();
        NodePtr n = makeNode(Node::Kind::Not, take().position);
        n->children.push_back(notExpression());
        return n;
    }

    // Only one comparison is taken per level, so in "a < b < c" the "< c" is left unread and later
    // fails as extra text or a missing ).
    NodePtr comparison()
    {
        NodePtr left = additive();
        if (peek().type == Token::Type::Operator) {
            const Token op = take();
            NodePtr n = binary(Node::Kind::Compare, op.position, std::move(left), additive());
            n->name = op.text;
            return n;
        }
        // The node keeps three children in this order: the value, the lower bound and the upper
        // bound.
        if (isWord(peek(), "in")) {
            NodePtr n = makeNode(Node::Kind::InRange, take().position);
            n->children.push_back(std::move(left));
            n->children.push_back(additive());
            if (!isWord(peek(), "to"))
                throw FormulaError(QStringLiteral("The keyword TO is missing."), peek().position);
            take();
            n->children.push_back(additive());
            return n;
        }
        return left;
    }

    NodePtr additive()
    {
        NodePtr left = operand();
        // + and - group to the left, so "10 - 3 - 2" is (10 - 3) - 2, which is 5.
        while (peek().type == Token::Type::Plus || peek().type == Token::Type::Minus) {
            const Token op = take();
            left = binary(Node::Kind::Arithmetic, op.position, std::move(left), operand());
            left->name = op.text;
        }
        return left;
    }

    NodePtr operand()
    {
        // The token is consumed before its kind is known, so an error for an unexpected token
        // points at that token.
        const Token t = take();
        switch (t.type) {
        case Token::Type::Field: {
            NodePtr n = makeNode(Node::Kind::Field, t.position);
            n->field = *FieldName::fromText(t.text);
            return n;
        }
        case Token::Type::FormulaRef: {
            NodePtr n = makeNode(Node::Kind::FormulaRef, t.position);
            n->name = t.text;
            return n;
        }
        case Token::Type::Text: {
            NodePtr n = makeNode(Node::Kind::Literal, t.position);
            n->literal = FormulaValue::text(t.text);
            return n;
        }
        case Token::Type::Number:
            return numberLiteral(t, false);
        case Token::Type::Minus: {
            // A minus directly before a number becomes a negative literal. Before anything else it
            // becomes a Negate node, so "-{x}" is negated during evaluation.
            if (peek().type == Token::Type::Number)
                return numberLiteral(take(), true);
            NodePtr n = makeNode(Node::Kind::Negate, t.position);
            n->children.push_back(operand());
            return n;
        }
        case Token::Type::LeftParen: {
            NodePtr inner = orExpression();
            // The token is taken whatever it is; if it is not ), the error points at it.
            if (take().type != Token::Type::RightParen)
                throw FormulaError(QStringLiteral("The ) is missing."), m_tokens.at(m_index - 1).position);
            return inner;
        }
        case Token::Type::Word:
            return wordOperand(t);
        default:
            throw FormulaError(QStringLiteral("A field, a value or a function is expected here."), t.position);
        }
    }

    NodePtr numberLiteral(const Token &t, bool negative)
    {
        NodePtr n = makeNode(Node::Kind::Literal, t.position);
        // The token holds only digits and a point, so the sign is applied after parsing.
        const MoneyAmount value = MoneyAmount::parse(t.text).value_or(MoneyAmount());
        n->literal = FormulaValue::number(negative ? -value : value);
        return n;
    }

    // IF condition THEN value [ELSE value]; without ELSE the value is null when the
    // condition does not hold.
    NodePtr ifOperand(const Token &t)
    {
        NodePtr n = makeNode(Node::Kind::If, t.position);
        // Both branches are full expressions, so an IF can nest inside either one. An ELSE goes
        // with the innermost IF still open.
        n->children.push_back(orExpression());
        if (!isWord(peek(), "then"))
            throw FormulaError(QStringLiteral("The keyword THEN is missing."), peek().position);
        take();
        n->children.push_back(orExpression());
        if (isWord(peek(), "else")) {
            take();
            n->children.push_back(orExpression());
        }
        return n;
    }

    NodePtr wordOperand(const Token &t)
    {
        // TRUE, FALSE and IF are checked before the function list, in any case of letters.
        if (isWord(t, "true") || isWord(t, "false")) {
            NodePtr n = makeNode(Node::Kind::Literal, t.position);
            n->literal = FormulaValue::boolean(isWord(t, "true"));
            return n;
        }
        if (isWord(t, "if"))
            return ifOperand(t);
        static const QStringList functions = {QStringLiteral("DATE"), QStringLiteral("MONTH"),
                                              QStringLiteral("YEAR"), QStringLiteral("DAY"),
                                              QStringLiteral("ISNULL"), QStringLiteral("TOTEXT")};
        // The name is stored upper-cased, which lets callResult() compare against the upper-case
        // names only.
        const QString name = t.text.toUpper();
        if (!functions.contains(name))
            throw FormulaError(QStringLiteral("'%1' is not a known function or value.").arg(t.text), t.position);
        if (take().type != Token::Type::LeftParen)
            throw FormulaError(QStringLiteral("The ( is missing after %1.").arg(name), t.position);
        NodePtr n = makeNode(Node::Kind::Call, t.position);
        n->name = name;
        n->children.push_back(orExpression());
        while (peek().type == Token::Type::Comma) {
            take();
            n->children.push_back(orExpression());
        }
        if (take().type != Token::Type::RightParen)
            throw FormulaError(QStringLiteral("The ) is missing."), m_tokens.at(m_index - 1).position);
        // DATE takes a year, a month and a day; every other function takes exactly one argument.
        // "YEAR(a, b)" fails here, after both arguments have been parsed.
        const size_t wanted = name == QLatin1String("DATE") ? 3 : 1;
        if (n->children.size() != wanted)
            throw FormulaError(QStringLiteral("%1 takes %2 argument(s).").arg(name).arg(wanted), t.position);
        return n;
    }

    Tokenizer m_tokenizer;
    QList<Token> m_tokens;
    int m_index = 0;
};

FormulaValue evaluateNode(const Node &n, const Formula::Context &context);

// A null passes every type test, and a date-like value passes where a date is wanted. The error
// points at the operand's node.
FormulaValue requireType(const Node &n, const Formula::Context &context, FormulaValue::Type type)
{
    FormulaValue v = evaluateNode(n, context);
    const bool ok = v.isNull() || v.type() == type || (type == FormulaValue::Type::Date && v.isDateLike());
    if (!ok)
        throw FormulaError(QStringLiteral("A %1 is required here.").arg(FormulaValue::typeName(type)), n.position);
    return v;
}

// This is three-valued logic: a deciding operand (false for AND, true for OR) wins even when the
// other side is null. So "null AND false" is false and "null AND true" is null. The right side is
// skipped when the left decides.
FormulaValue logic(const Node &n, const Formula::Context &context)
{
    const FormulaValue a = requireType(*n.children[0], context, FormulaValue::Type::Boolean);
    const bool isAnd = n.kind == Node::Kind::And;
    if (!a.isNull() && a.boolValue() != isAnd)
        return FormulaValue::boolean(!isAnd);   // false AND x, true OR x
    const FormulaValue b = requireType(*n.children[1], context, FormulaValue::Type::Boolean);
    if (!b.isNull() && b.boolValue() != isAnd)
        return FormulaValue::boolean(!isAnd);
    if (a.isNull() || b.isNull())
        return FormulaValue();
    return FormulaValue::boolean(isAnd);
}

// An empty result from FormulaValue::compare() makes the callers return null. Errors it throws are
// raised again at this node's position, so the message points into the formula.
std::optional<int> compareAt(const Node &n, const FormulaValue &a, const FormulaValue &b)
{
    try {
        return FormulaValue::compare(a, b);
    } catch (const FormulaError &e) {
        throw FormulaError(e.message(), n.position);
    }
}

FormulaValue comparisonResult(const Node &n, const Formula::Context &context)
{
    const auto c = compareAt(n, evaluateNode(*n.children[0], context), evaluateNode(*n.children[1], context));
    if (!c)
        return FormulaValue();
    const QString &op = n.name;
    bool result = false;
    // The tokenizer yields only =, <>, <, <=, > and >=, so the final else handles >=.
    if (op == QLatin1String("="))
        result = *c == 0;
    else if (op == QLatin1String("<>"))
        result = *c != 0;
    else if (op == QLatin1String("<"))
        result = *c < 0;
    else if (op == QLatin1String("<="))
        result = *c <= 0;
    else if (op == QLatin1String(">"))
        result = *c > 0;
    else
        result = *c >= 0;
    return FormulaValue::boolean(result);
}

FormulaValue rangeResult(const Node &n, const Formula::Context &context)
{
    const FormulaValue v = evaluateNode(*n.children[0], context);
    const auto low = compareAt(n, v, evaluateNode(*n.children[1], context));
    const auto high = compareAt(n, v, evaluateNode(*n.children[2], context));
    if (!low || !high)
        return FormulaValue();
    // Both bounds are inclusive, so "5 IN 1 TO 5" is true. Both bounds are evaluated even when the
    // lower comparison already fails.
    return FormulaValue::boolean(*low >= 0 && *high <= 0);
}

FormulaValue arithmeticResult(const Node &n, const Formula::Context &context)
{
    const FormulaValue a = requireType(*n.children[0], context, FormulaValue::Type::Number);
    const FormulaValue b = requireType(*n.children[1], context, FormulaValue::Type::Number);
    if (a.isNull() || b.isNull())
        return FormulaValue();
    return FormulaValue::number(n.name == QLatin1String("+") ? a.numberValue() + b.numberValue()
                                                             : a.numberValue() - b.numberValue());
}

FormulaValue ifResult(const Node &n, const Formula::Context &context)
{
    const FormulaValue condition = requireType(*n.children[0], context, FormulaValue::Type::Boolean);
    // A null condition counts as not holding, so it picks the ELSE branch, or null when there is
    // none.
    if (!condition.isNull() && condition.boolValue())
        return evaluateNode(*n.children[1], context);
    return n.children.size() > 2 ? evaluateNode(*n.children[2], context) : FormulaValue();
}

// A value as text: numbers grouped with two decimals (1,234.50), dates as dd/MM/yyyy.
FormulaValue toTextResult(const FormulaValue &v)
{
    if (v.isNull())
        return v;
    if (v.type() == FormulaValue::Type::Number)
        return FormulaValue::text(v.numberValue().toGroupedString());
    return FormulaValue::text(v.displayText());
}

FormulaValue callResult(const Node &n, const Formula::Context &context)
{
    // ISNULL and TOTEXT accept any type; the other functions check theirs.
    if (n.name == QLatin1String("ISNULL"))
        return FormulaValue::boolean(evaluateNode(*n.children[0], context).isNull());
    if (n.name == QLatin1String("TOTEXT"))
        return toTextResult(evaluateNode(*n.children[0], context));
    if (n.name == QLatin1String("DATE")) {
        int parts[3];
        for (int i = 0; i < 3; ++i) {
            const FormulaValue v = requireType(*n.children[i], context, FormulaValue::Type::Number);
            if (v.isNull())
                return FormulaValue();
            // Each part is the amount's cents divided by 100, so any fraction is dropped: a part
            // of 5.75 counts as 5.
            parts[i] = int(v.numberValue().cents() / 100);
        }
        const QDate d(parts[0], parts[1], parts[2]);
        if (!d.isValid())
            throw FormulaError(QStringLiteral("DATE(%1,%2,%3) is not a valid date.").arg(parts[0]).arg(parts[1]).arg(parts[2]),
                               n.position);
        return FormulaValue::date(d);
    }
    const FormulaValue v = requireType(*n.children[0], context, FormulaValue::Type::Date);
    if (v.isNull())
        return FormulaValue();
    const QDate d = v.dateValue();
    // Only MONTH, YEAR and DAY reach this point, so any other name here is DAY.
    const int part = n.name == QLatin1String("MONTH") ? d.month() : (n.name == QLatin1String("YEAR") ? d.year() : d.day());
    return FormulaValue::wholeNumber(part);
}

FormulaValue evaluateNode(const Node &n, const Formula::Context &context)
{
    switch (n.kind) {
    case Node::Kind::Literal:
        return n.literal;
    case Node::Kind::Field:
        // A field node needs a slot from bind() and a field callback in the context; missing
        // either stops evaluation with an error.
        if (n.slot < 0 || !context.field)
            throw FormulaError(QStringLiteral("This field name is not known: %1.").arg(n.field.toString()), n.position);
        return context.field(n.slot);
    case Node::Kind::FormulaRef:
        // A bound slot is used when the context can look slots up. Otherwise evaluation falls back
        // to looking up the name.
        if (n.slot >= 0 && context.formulaAt)
            return context.formulaAt(n.slot);
        if (!context.formula)
            throw FormulaError(QStringLiteral("This formula name is not known: {@%1}.").arg(n.name), n.position);
        return context.formula(n.name);
    case Node::Kind::Not: {
        const FormulaValue v = requireType(*n.children[0], context, FormulaValue::Type::Boolean);
        return v.isNull() ? v : FormulaValue::boolean(!v.boolValue());
    }
    case Node::Kind::And:
    case Node::Kind::Or:
        return logic(n, context);
    case Node::Kind::Compare:
        return comparisonResult(n, context);
    case Node::Kind::InRange:
        return rangeResult(n, context);
    case Node::Kind::Call:
        return callResult(n, context);
    case Node::Kind::Arithmetic:
        return arithmeticResult(n, context);
    case Node::Kind::Negate: {
        const FormulaValue v = requireType(*n.children[0], context, FormulaValue::Type::Number);
        return v.isNull() ? v : FormulaValue::number(-v.numberValue());
    }
    case Node::Kind::If:
        return ifResult(n, context);
    }
    return FormulaValue();
}

// The walk is depth-first with each parent before its children. Fields and references are leaves,
// so they come out in text order, repeats included.
void collect(Node &n, Node::Kind kind, QList<Node *> &out)
{
    if (n.kind == kind)
        out << &n;
    for (auto &child : n.children)
        collect(*child, kind, out);
}

void collectFields(Node &n, QList<Node *> &out)
{
    collect(n, Node::Kind::Field, out);
}

} // namespace

Formula::Formula() = default;
Formula::~Formula() = default;
Formula::Formula(Formula &&) noexcept = default;
Formula &Formula::operator=(Formula &&) noexcept = default;

Formula Formula::parse(const QString &text)
{
    Formula f;
    f.m_text = text;
    // The tree is complete before the Formula is returned, so a FormulaError leaves no partly
    // built formula behind.
    f.m_root = Parser(text).parseAll();
    return f;
}

// Builds a string literal in single quotes, doubling each inner quote; Tokenizer::quoted() reads
// it back as the same text.
QString Formula::quoted(const QString &text)
{
    QString out = text;
    out.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + out + QLatin1Char('\'');
}

QList<FieldName> Formula::fields() const
{
    QList<Node *> nodes;
    if (m_root)
        collectFields(*m_root, nodes);
    QList<FieldName> out;
    for (const Node *n : nodes)
        out << n->field;
    return out;
}

QStringList Formula::formulaNames() const
{
    QList<Node *> nodes;
    if (m_root)
        collect(*m_root, Node::Kind::FormulaRef, nodes);
    QStringList out;
    for (const Node *n : nodes)
        out << n->name;
    return out;
}

// resolve() is called once per occurrence of a field, not once per distinct name. An error it
// throws is raised again at that field's place in the text.
void Formula::bind(const std::function<int(const FieldName &)> &resolve)
{
    QList<Node *> nodes;
    if (m_root)
        collectFields(*m_root, nodes);
    for (Node *n : nodes) {
        try {
            n->slot = resolve(n->field);
        } catch (const FormulaError &e) {
            throw FormulaError(e.message(), n->position);
        }
    }
}

// Formula references are resolved the same way as fields: once per occurrence, with errors placed
// at the reference.
void Formula::bindFormulas(const std::function<int(const QString &)> &resolve)
{
    QList<Node *> nodes;
    if (m_root)
        collect(*m_root, Node::Kind::FormulaRef, nodes);
    for (Node *n : nodes) {
        try {
            n->slot = resolve(n->name);
        } catch (const FormulaError &e) {
            throw FormulaError(e.message(), n->position);
        }
    }
}

FormulaValue Formula::evaluate(const Context &context) const
{
    // A default-constructed Formula has no root and evaluates to null.
    return m_root ? evaluateNode(*m_root, context) : FormulaValue();
}

// An empty formula passes every test, and a null result never passes. A result of any type other
// than boolean is an error.
bool Formula::test(const Context &context) const
{
    if (!m_root)
        return true;
    const FormulaValue v = evaluate(context);
    if (!v.isNull() && v.type() != FormulaValue::Type::Boolean)
        throw FormulaError(QStringLiteral("The formula result must be a boolean."), 0);
    return !v.isNull() && v.boolValue();
}
