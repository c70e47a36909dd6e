// The reference host's dialect adapter (SQL Server statements to SQLite). Layer: peers/zamhost.
#include "peers/zamhost/SqlDialectAdapter.h"

#include "platform/rtl/Exceptions.h"

#include <QList>
#include <QStringList>

#include <algorithm>

namespace {

// Turns SQL Server statements into SQLite ones by editing a list of tokens instead of the raw
// text, so that literals and comments are not touched by mistake. Translate cuts the text into
// tokens, splits them at the semicolons and hands each statement to TranslateStatement. That drops
// prefixes first, then either turns a call of the emulated procedure into an insert or rewrites
// functions, select lists and system tables in place. The token texts are finally joined again.
// Along the way the select lists fill a map from result names to source columns, shared by all
// statements of one text.
enum class TokenKind { Space, Comment, String, QuotedName, Word, Number, Punct };

// Text is the exact source text, with quotes and brackets, so joining the texts of an unedited
// list gives back the statement.
struct Token {
    TokenKind Kind;
    QString Text;
};

bool IsWordChar(QChar c)
{
    // The signs @, # and $ belong to words, so a parameter such as @A is one token.
    return c.isLetterOrNumber() || c == u'_' || c == u'@' || c == u'#' || c == u'$';
}

// Each character lands in exactly one token, and each branch moves i forward by at least one,
// which ends the loop.
QList<Token> Tokenize(const QString& sql)
{
    QList<Token> tokens;
    const int n = int(sql.size());
    int i = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        const int start = i;
        TokenKind kind;
        if (c.isSpace()) {
            while (i < n && sql.at(i).isSpace())
                ++i;
            kind = TokenKind::Space;
        } else if (c == u'-' && i + 1 < n && sql.at(i + 1) == u'-') {
            // The line break stays outside the comment token and becomes part of the next blank,
            // so the comment still ends there in the output.
            while (i < n && sql.at(i) != u'\n')
                ++i;
            kind = TokenKind::Comment;
        } else if (c == u'/' && i + 1 < n && sql.at(i + 1) == u'*') {
            const int end = int(sql.indexOf(QStringLiteral("*/"), i + 2));
            // An unclosed comment runs to the end of the text.
            i = end < 0 ? n : end + 2;
            kind = TokenKind::Comment;
        } else if (c == u'\'') {
            ++i;
            while (i < n) {
                if (sql.at(i) == u'\'') {
                    // A doubled quote is part of the literal: 'it''s' is one token, and a
                    // semicolon or keyword inside a literal is not seen by the later steps.
                    if (i + 1 < n && sql.at(i + 1) == u'\'') {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            kind = TokenKind::String;
        } else if (c == u'"' || c == u'[' || c == u'`') {
            const QChar close = c == u'[' ? u']' : c;
            ++i;
            while (i < n && sql.at(i) != close)
                ++i;
            // Steps over the closing sign, but not past the end when the name is unclosed.
            i = qMin(n, i + 1);
            kind = TokenKind::QuotedName;
        } else if (c.isDigit()) {
            // Digits are tested before words because IsWordChar accepts them too: "1e5" is a
            // number, "a1" a word. Letters are taken along for exponents and hexadecimal forms.
            while (i < n && (sql.at(i).isLetterOrNumber() || sql.at(i) == u'.'))
                ++i;
            kind = TokenKind::Number;
        } else if (IsWordChar(c)) {
            while (i < n && IsWordChar(sql.at(i)))
                ++i;
            kind = TokenKind::Word;
        } else {
            // Two-character operators must stay whole; otherwise the "=" in "a <= b" would look
            // like the sign of a "NAME = expr" item.
            static const QStringList pairs { QStringLiteral("<="), QStringLiteral(">="),
                QStringLiteral("<>"), QStringLiteral("!="), QStringLiteral("=="),
                QStringLiteral("||") };
            i += pairs.contains(sql.mid(i, 2)) ? 2 : 1;
            kind = TokenKind::Punct;
        }
        tokens.append(Token { kind, sql.mid(start, i - start) });
    }
    return tokens;
}

bool IsWord(const Token& t, const char* word)
{
    return t.Kind == TokenKind::Word
        && t.Text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

bool IsPunct(const Token& t, const char* text)
{
    return t.Kind == TokenKind::Punct && t.Text == QLatin1String(text);
}

bool IsBlank(const Token& t) { return t.Kind == TokenKind::Space || t.Kind == TokenKind::Comment; }

// The index of the next token that is not blank, from i on; the list's size when none.
int NextSignificant(const QList<Token>& tokens, int i)
{
    while (i < tokens.size() && IsBlank(tokens.at(i)))
        ++i;
    return i;
}

// Words that end an identifier's run as a table alias.
bool IsReservedWord(const Token& t)
{
    static const QStringList words { QStringLiteral("where"), QStringLiteral("order"),
        QStringLiteral("group"), QStringLiteral("having"), QStringLiteral("union"),
        QStringLiteral("join"), QStringLiteral("left"), QStringLiteral("right"),
        QStringLiteral("inner"), QStringLiteral("outer"), QStringLiteral("cross"),
        QStringLiteral("on"), QStringLiteral("limit"), QStringLiteral("as"),
        QStringLiteral("except"), QStringLiteral("intersect"), QStringLiteral("full") };
    // Without this list, the "where" in "from sysobjects where" would be taken for an alias.
    return t.Kind == TokenKind::Word && words.contains(t.Text.toLower());
}

QString SysObjectsView()
{
    // Real sysobjects has one row per object: name, id, xtype ("U" table, "V" view, "P" procedure).
    return QStringLiteral(
        "(select name, rowid as id, case type when 'table' then 'U' else 'V' end as xtype, "
        "case type when 'table' then 'U' else 'V' end as type, 1 as uid, '' as crdate "
        "from sqlite_master where type in ('table', 'view') "
        "union all select '%1', 0, 'P', 'P', 1, '' "
        "where exists (select 1 from sqlite_master where type = 'table' and name = 'ZAMBUE'))")
        .arg(TSqlDialectAdapter::EmulatedProcedureName());
}

void DropNPrefixes(QList<Token>& tokens)
{
    for (int i = 0; i + 1 < tokens.size(); ++i) {
        // The N must stand directly before the literal: N'abc' becomes 'abc', while a column N
        // followed by a blank stays.
        if (tokens.at(i + 1).Kind == TokenKind::String
            && (tokens.at(i).Text == QLatin1String("N") || tokens.at(i).Text == QLatin1String("n"))
            && tokens.at(i).Kind == TokenKind::Word)
            tokens.removeAt(i);
    }
}

void DropSchemaPrefixes(QList<Token>& tokens)
{
    for (int i = 0; i + 2 < tokens.size(); ++i) {
        const Token& t = tokens.at(i);
        const bool dbo = IsWord(t, "dbo")
            || (t.Kind == TokenKind::QuotedName
                && t.Text.mid(1, t.Text.size() - 2)
                        .compare(QLatin1String("dbo"), Qt::CaseInsensitive)
                    == 0);
        // The next token must be a name, so only a real qualifier goes: dbo.T and [dbo].[T] become
        // T and [T].
        if (dbo && IsPunct(tokens.at(i + 1), ".")
            && (tokens.at(i + 2).Kind == TokenKind::Word
                || tokens.at(i + 2).Kind == TokenKind::QuotedName)) {
            tokens.remove(i, 2);
        }
    }
}

void ReplaceFunctions(QList<Token>& tokens)
{
    for (int i = 0; i < tokens.size(); ++i) {
        const int open = NextSignificant(tokens, i + 1);
        // Only a name followed by "(" is a call; a column that happens to be named isnull keeps
        // its name.
        if (open >= tokens.size() || !IsPunct(tokens.at(open), "("))
            continue;
        if (IsWord(tokens.at(i), "isnull")) {
            tokens[i].Text = QStringLiteral("ifnull");
        } else if (IsWord(tokens.at(i), "getdate")) {
            const int close = NextSignificant(tokens, open + 1);
            if (close < tokens.size() && IsPunct(tokens.at(close), ")")) {
                // Removes all from behind the name to the closing parenthesis, blanks included.
                // For "getdate()" at index 0, close is 2 and two tokens go; the new text brings
                // its own parentheses.
                tokens.remove(i + 1, close - i);
                tokens[i].Text = QStringLiteral("datetime('now','localtime')");
            }
        }
    }
}

void ReplaceSysObjects(QList<Token>& tokens)
{
    for (int i = 0; i < tokens.size(); ++i) {
        if (!IsWord(tokens.at(i), "sysobjects"))
            continue;
        const int next = NextSignificant(tokens, i + 1);
        // "sysobjects o" and "sysobjects as o" keep their alias; without one the subquery is named
        // sysobjects.
        const bool hasAlias = next < tokens.size()
            && (IsWord(tokens.at(next), "as")
                || (tokens.at(next).Kind == TokenKind::Word && !IsReservedWord(tokens.at(next))));
        // As punctuation, the inserted text is not matched as a word again.
        tokens[i].Kind = TokenKind::Punct;
        tokens[i].Text
            = SysObjectsView() + (hasAlias ? QString() : QStringLiteral(" as sysobjects"));
    }
}

// exec [dbo.]SaveToZAMBUE @A = 'x', @B = 'y' -> insert into ZAMBUE (A, B) values ('x', 'y')
bool TranslateProcedureCall(QList<Token>& tokens)
{
    int i = NextSignificant(tokens, 0);
    // Each return of false comes before the first edit, so the caller can go on with the ordinary
    // rewriting of the same tokens.
    if (i >= tokens.size() || !(IsWord(tokens.at(i), "exec") || IsWord(tokens.at(i), "execute")))
        return false;
    i = NextSignificant(tokens, i + 1);
    if (i >= tokens.size())
        return false;
    QString name = tokens.at(i).Text;
    if (tokens.at(i).Kind == TokenKind::QuotedName)
        name = name.mid(1, name.size() - 2);
    if (name.compare(TSqlDialectAdapter::EmulatedProcedureName(), Qt::CaseInsensitive) != 0)
        return false;
    QStringList columns;
    QStringList values;
    i = NextSignificant(tokens, i + 1);
    while (i < tokens.size()) {
        const Token& param = tokens.at(i);
        if (param.Kind != TokenKind::Word || !param.Text.startsWith(u'@') || param.Text.size() < 2)
            throw EConvertError(QStringLiteral("%1 takes named parameters: %2")
                                    .arg(TSqlDialectAdapter::EmulatedProcedureName(), param.Text));
        const int eq = NextSignificant(tokens, i + 1);
        // If eq is already the list's size, this start lies beyond the end and comes back
        // unchanged; the test below checks eq before it reads a token.
        const int value = NextSignificant(tokens, eq + 1);
        // Only literals and null are accepted, since the value is copied as text into the insert.
        // An N prefix is no obstacle, because it was dropped before this call.
        if (eq >= tokens.size() || !IsPunct(tokens.at(eq), "=") || value >= tokens.size()
            || !(tokens.at(value).Kind == TokenKind::String
                || tokens.at(value).Kind == TokenKind::Number || IsWord(tokens.at(value), "null")))
            throw EConvertError(QStringLiteral("%1: parameter %2 needs a literal value")
                                    .arg(TSqlDialectAdapter::EmulatedProcedureName(), param.Text));
        // The parameter name without its "@" is the column name; columns and values grow together,
        // so their places match.
        columns.append(param.Text.mid(1));
        values.append(tokens.at(value).Text);
        i = NextSignificant(tokens, value + 1);
        if (i < tokens.size() && IsPunct(tokens.at(i), ","))
            i = NextSignificant(tokens, i + 1);
    }
    // A call without parameters still inserts a row. Passing both lists to a single arg call fills
    // them in one pass, so a "%2" inside a literal is not taken for a placeholder.
    const QString insert = columns.isEmpty()
        ? QStringLiteral("insert into ZAMBUE default values")
        : QStringLiteral("insert into ZAMBUE (%1) values (%2)")
              .arg(columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
    // The whole statement becomes one token, which leaves nothing for a later step to match.
    tokens = { Token { TokenKind::Punct, insert } };
    return true;
}

// The end of the select that starts at index i: the closing parenthesis of its level, a ";" at
// its level, or the end of the statement.
int ScopeEnd(const QList<Token>& tokens, int i)
{
    // The depth counts only parentheses opened after i. In "(select a, (b)) x", started at a, the
    // pair around b goes up and down again, and the next ")" at depth 0 is the end. The index
    // returned is exclusive.
    int depth = 0;
    for (; i < tokens.size(); ++i) {
        const Token& t = tokens.at(i);
        if (IsPunct(t, "("))
            ++depth;
        else if (IsPunct(t, ")")) {
            if (depth == 0)
                return i;
            --depth;
        } else if (IsPunct(t, ";") && depth == 0)
            return i;
    }
    return int(tokens.size());
}

// Moves "top N" of the select at index i to a "limit N" at the end of its scope; answers the
// index of the first select-list token.
int MoveTopToLimit(QList<Token>& tokens, int select)
{
    // TOP stands after DISTINCT or ALL, so these are passed over first.
    int i = NextSignificant(tokens, select + 1);
    if (i < tokens.size() && (IsWord(tokens.at(i), "distinct") || IsWord(tokens.at(i), "all")))
        i = NextSignificant(tokens, i + 1);
    if (i >= tokens.size() || !IsWord(tokens.at(i), "top"))
        return i;
    const int top = i;
    int count = NextSignificant(tokens, top + 1);
    int last = count;
    // For "top (5)", count is the number and last the closing parenthesis; in the plain form both
    // are the number.
    if (count < tokens.size() && IsPunct(tokens.at(count), "(")) {
        count = NextSignificant(tokens, count + 1);
        last = NextSignificant(tokens, count + 1);
        if (last >= tokens.size() || !IsPunct(tokens.at(last), ")"))
            return top;
    }
    // Only a literal number can be moved; anything else leaves the statement as it is.
    if (count >= tokens.size() || tokens.at(count).Kind != TokenKind::Number)
        return top;
    const QString n = tokens.at(count).Text;
    // The clause goes with the blank after it, so the select list keeps its own spacing.
    if (last + 1 < tokens.size() && tokens.at(last + 1).Kind == TokenKind::Space)
        ++last;
    // The clause is removed before the end is searched, so that ScopeEnd works on the final
    // indexes. "select top 5 a from t" becomes "select a from t limit 5", and in a subquery the
    // limit lands before its closing parenthesis.
    tokens.remove(top, last - top + 1);
    const int end = ScopeEnd(tokens, top);
    // The blanks on both sides keep the words apart from what stands before and after.
    tokens.insert(end, Token { TokenKind::Punct, QStringLiteral(" limit ") + n + u' ' });
    return NextSignificant(tokens, top);
}

QString TokensText(const QList<Token>& tokens, int from, int to)
{
    QString text;
    for (int i = from; i < to; ++i)
        text += tokens.at(i).Text;
    return text;
}

QString Unquoted(const Token& t)
{
    return t.Kind == TokenKind::QuotedName ? t.Text.mid(1, t.Text.size() - 2) : t.Text;
}

// Rewrites "NAME = expr" items of the select list that starts at index i into "expr as NAME",
// and notes max(X)/min(X) columns for their types.
void RewriteSelectList(QList<Token>& tokens, int i, QHash<QString, QString>& origins)
{
    const int end = ScopeEnd(tokens, i);
    int itemStart = i;
    int depth = 0;
    // Rewrites the item from itemStart up to itemEnd, which is exclusive, and answers where it
    // ends afterwards, since the edit changes the length of the list.
    auto finishItem = [&](int itemEnd) -> int {
        // [name, =, expr...] -> [expr..., " as name"]
        int first = NextSignificant(tokens, itemStart);
        QString alias;
        Token aliasToken { TokenKind::Word, QString() };
        if (first < itemEnd
            && (tokens.at(first).Kind == TokenKind::Word
                || tokens.at(first).Kind == TokenKind::QuotedName)) {
            const int eq = NextSignificant(tokens, first + 1);
            // A name directly followed by "=" at the start of an item is an alias. An "=" further
            // in, as within a case expression, is not looked at.
            if (eq < itemEnd && IsPunct(tokens.at(eq), "=")) {
                aliasToken = tokens.at(first);
                alias = aliasToken.Text;
                const int exprStart = NextSignificant(tokens, eq + 1);
                // For "Total = max(Qty) from" the name is at 0, the sign at 2 and the expression
                // at 4, so four tokens go and itemEnd drops from 9 to 5. The alias is then put
                // behind ")", which gives "max(Qty) as Total from" and an itemEnd of 6.
                tokens.remove(first, exprStart - first);
                itemEnd -= exprStart - first;
                int last = itemEnd;
                // Trailing blanks are skipped backwards so that the alias follows the expression
                // directly.
                while (last > first && IsBlank(tokens.at(last - 1)))
                    --last;
                tokens.insert(last, Token { TokenKind::Punct, QStringLiteral(" as ") + alias });
                ++itemEnd;
            }
        }
        // max(X) / min(X), with the alias made above, "as NAME", "NAME", or none.
        QList<int> sig;
        // Collects the places of the tokens that are not blank, so the patterns below can be
        // tested by position whatever the spacing.
        for (int k = first; k < itemEnd; ++k)
            if (!IsBlank(tokens.at(k)) && !(alias.size() && k == itemEnd - 1))
                sig.append(k);
        auto isName = [&](int k) {
            return k < sig.size()
                && (tokens.at(sig[k]).Kind == TokenKind::Word
                    || tokens.at(sig[k]).Kind == TokenKind::QuotedName);
        };
        if (sig.size() >= 4
            && (IsWord(tokens.at(sig[0]), "max") || IsWord(tokens.at(sig[0]), "min"))
            && IsPunct(tokens.at(sig[1]), "(")) {
            int k = 2;
            // Passes over qualifiers two tokens at a time: for max(t.Qty), k goes from 2 to 4 and
            // Qty is the column.
            while (isName(k) && k + 1 < sig.size() && IsPunct(tokens.at(sig[k + 1]), "."))
                k += 2;
            // Only a plain column directly before ")" counts; max(a + b) has no single source
            // column and is not noted.
            if (isName(k) && k + 1 < sig.size() && IsPunct(tokens.at(sig[k + 1]), ")")) {
                const QString column = Unquoted(tokens.at(sig[k]));
                QString resultName = alias.isEmpty() ? QString() : Unquoted(aliasToken);
                if (resultName.isEmpty()) {
                    // The number of tokens left tells the form. For "max(Qty) as Top" there are
                    // six and k is 2, so k + 4 fits; "max(Qty) Top" fits k + 3. With nothing
                    // behind the parenthesis, the expression's own text is the name.
                    if (k + 2 == sig.size())
                        resultName = TokensText(tokens, sig[0], sig[k + 1] + 1);
                    else if (k + 4 == sig.size() && IsWord(tokens.at(sig[k + 2]), "as")
                        && isName(k + 3))
                        resultName = Unquoted(tokens.at(sig[k + 3]));
                    else if (k + 3 == sig.size() && isName(k + 2))
                        resultName = Unquoted(tokens.at(sig[k + 2]));
                }
                // Keys are in lower case, so a reader has to lower the column name before looking
                // it up. A repeated name replaces the earlier entry.
                if (!resultName.isEmpty())
                    origins.insert(resultName.trimmed().toLower(), column);
            }
        }
        return itemEnd;
    };
    int k = i;
    int currentEnd = end;
    while (k < currentEnd) {
        const Token& t = tokens.at(k);
        if (IsPunct(t, "("))
            ++depth;
        else if (IsPunct(t, ")"))
            --depth;
        // Only depth 0 counts, so commas between function arguments and the "from" of a subquery
        // in the list do not end an item.
        if (depth == 0 && (IsPunct(t, ",") || IsWord(t, "from"))) {
            const int before = int(tokens.size());
            const int newEnd = finishItem(k);
            const int shift = int(tokens.size()) - before;
            k = newEnd;
            // The end was found before the edits, so it moves with each change in the list's size.
            currentEnd += shift;
            // t may no longer be valid after finishItem has changed the list, so the token is read
            // again by its new index. At "from" the select list is over.
            if (IsWord(tokens.at(k), "from"))
                return;
            itemStart = k + 1;
        }
        ++k;
    }
    // Reached only when the select has no "from" at its own level, as in "select max(1)"; its last
    // item is still open here.
    finishItem(currentEnd);
}

}

namespace {

// Translates one statement (no ";" among its tokens).
QString TranslateStatement(QList<Token> tokens, QHash<QString, QString>& origins)
{
    // The prefixes go first because the procedure step expects a bare name after exec and plain
    // literals as values.
    DropNPrefixes(tokens);
    DropSchemaPrefixes(tokens);
    if (!TranslateProcedureCall(tokens)) {
        ReplaceFunctions(tokens);
        // The list changes size inside the loop, so it runs by index and asks for the size each
        // time. Going on token by token also reaches selects nested in parentheses or joined by
        // union.
        for (int i = 0; i < tokens.size(); ++i) {
            if (!IsWord(tokens.at(i), "select"))
                continue;
            const int list = MoveTopToLimit(tokens, i);
            RewriteSelectList(tokens, list, origins);
        }
        // Last, so that the view's own selects are not rewritten.
        ReplaceSysObjects(tokens);
    }
    return TokensText(tokens, 0, int(tokens.size()));
}

}

TAdaptedStatement TSqlDialectAdapter::Translate(const QString& sql)
{
    // Each statement of the text is translated on its own and the ";" between them kept, so
    // that nothing after a procedure call is lost. A ";" that only ends the text goes.
    const QList<Token> tokens = Tokenize(sql);
    // Starts with one empty statement so that last() is valid from the first token; an empty text
    // therefore gives an empty result.
    QList<QList<Token>> statements(1);
    for (const Token& t : tokens) {
        if (IsPunct(t, ";"))
            statements.append(QList<Token>());
        else
            statements.last().append(t);
    }
    // The first statement is kept even if blank. "select 1; " loses its last semicolon, while an
    // empty statement in the middle stays.
    while (statements.size() > 1
        && std::all_of(statements.last().cbegin(), statements.last().cend(), IsBlank))
        statements.removeLast();
    TAdaptedStatement result;
    // The semicolon is put before each statement but the first. All statements write to the same
    // ColumnOrigins, so a later one replaces an equal result name.
    for (qsizetype i = 0; i < statements.size(); ++i)
        result.Sql += (i ? QStringLiteral(";") : QString())
            + TranslateStatement(statements.at(i), result.ColumnOrigins);
    return result;
}
