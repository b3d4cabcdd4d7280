// Parses a full-text query and translates it into the index's match expression, with the
// phrase and NEAR groups that highlights are worked out from.
#include "mv/query.h"

#include <memory>

#include "morph/morph.h"
#include "mv/text_fold.h"
#include "title_file.h"

namespace mv {
namespace {

struct Token {
  enum class Kind { Word, Quoted, Open, Close, OpAnd, OpOr, OpNot, OpNear, End };
  Kind kind = Kind::End;
  std::string text;
  bool prefix = false;
  int offset = 0;
};

// Splits the query into tokens and, on success, always ends the vector with one End token.
// Operators are recognised only as whole upper-case words, so "and" or "Near" stay ordinary words.
// On an unterminated quote it sets ok to false and puts the opening quote's offset in the error.
// The vector it returns then has no End token and must not be parsed.
std::vector<Token> Lex(std::string_view text, QueryError* error, bool& ok) {
  std::vector<Token> tokens;
  std::size_t pos = 0;
  auto isSpace = [](char ch) { return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n'; };
  while (true) {
    while (pos < text.size() && isSpace(text[pos])) ++pos;
    Token token;
    // The offset is taken after the blanks are skipped, so error positions point at the token
    // itself. For End it is the length of the text.
    token.offset = static_cast<int>(pos);
    if (pos >= text.size()) {
      tokens.push_back(token);
      return tokens;
    }
    char ch = text[pos];
    if (ch == '(' || ch == ')') {
      token.kind = ch == '(' ? Token::Kind::Open : Token::Kind::Close;
      ++pos;
    } else if (ch == '"') {
      // No escaping exists: the next quote closes the phrase, so a quoted phrase can never contain
      // a quote.
      auto close = text.find('"', pos + 1);
      if (close == std::string_view::npos) {
        if (error) *error = {QueryError::kSyntax, static_cast<int>(pos), "unterminated quotes"};
        ok = false;
        return tokens;
      }
      token.kind = Token::Kind::Quoted;
      token.text = text.substr(pos + 1, close - pos - 1);
      pos = close + 1;
      // A star right after the closing quote makes the whole phrase a prefix: "ab"* gives Quoted
      // ab with prefix set.
      if (pos < text.size() && text[pos] == '*') {
        token.prefix = true;
        ++pos;
      }
    } else {
      std::size_t start = pos;
      // A word ends at a blank, a parenthesis or a quote, so foo"bar" lexes as the Word foo
      // followed by the Quoted bar.
      while (pos < text.size() && !isSpace(text[pos]) && text[pos] != '(' && text[pos] != ')' &&
             text[pos] != '"') {
        ++pos;
      }
      token.text = text.substr(start, pos - start);
      token.kind = token.text == "AND"    ? Token::Kind::OpAnd
                   : token.text == "OR"   ? Token::Kind::OpOr
                   : token.text == "NOT"  ? Token::Kind::OpNot
                   : token.text == "NEAR" ? Token::Kind::OpNear
                                          : Token::Kind::Word;
      // The word is never empty here, because the first character was none of the stop characters.
      // All trailing stars are stripped: te** becomes te with prefix set. A lone * becomes an
      // empty prefix word, which Phrase later turns into nothing.
      if (token.kind == Token::Kind::Word && token.text.back() == '*') {
        token.prefix = true;
        while (!token.text.empty() && token.text.back() == '*') token.text.pop_back();
      }
    }
    tokens.push_back(std::move(token));
  }
}

// A node of the parse tree. OpAnd, OpOr and OpNot always have exactly two children, because only
// Join builds them. A Near node has two or more children, all Phrase nodes, since ParseNear
// rejects groups on either side of NEAR.
struct Node {
  enum class Kind { Phrase, OpAnd, OpOr, OpNot, Near };
  Kind kind = Kind::Phrase;
  std::string content;  // phrase: text inside the quotes
  bool prefix = false;
  std::vector<std::unique_ptr<Node>> children;
};
using NodePtr = std::unique_ptr<Node>;

// A recursive-descent parser. OR binds loosest, then AND, NOT and juxtaposition at one level, then
// NEAR, then single units. A unit whose text yields no terms comes back as a null node and is
// dropped by Join.
class Parser {
 public:
  Parser(std::vector<Token> tokens, const Query& query, QueryError* error)
      : tokens_(std::move(tokens)), query_(query), error_(error) {}

  // Must consume everything up to End. out may still be null on success when no unit produced any
  // terms.
  bool Parse(NodePtr& out) {
    bool present = false;
    if (!ParseOr(out, present)) return false;
    // Leftover tokens, such as a stray ')', fail at their own offset.
    if (Peek().kind != Token::Kind::End) return Fail(Peek().offset, "unexpected text");
    return true;
  }

 private:
  // index_ never moves past the End token, because every Take follows a Peek that saw some other
  // kind.
  const Token& Peek() const { return tokens_[index_]; }
  const Token& Take() { return tokens_[index_++]; }

  bool Fail(int offset, const char* message) {
    if (error_) *error_ = {QueryError::kSyntax, offset, message};
    return false;
  }

  // Null operands vanish rather than producing an empty match. A null left side under NOT drops
  // the whole clause, since nothing is left to exclude from. A null right side just returns the
  // left side, so "a NOT ;" reduces to a.
  static NodePtr Join(Node::Kind kind, NodePtr left, NodePtr right) {
    if (!left) return kind == Node::Kind::OpNot ? nullptr : std::move(right);
    if (!right) return left;
    auto node = std::make_unique<Node>();
    node->kind = kind;
    node->children.push_back(std::move(left));
    node->children.push_back(std::move(right));
    return node;
  }

  // A unit that starts with no operator before it makes ParseAnd join it with an implicit
  // operator.
  bool StartsUnit() const {
    auto k = Peek().kind;
    return k == Token::Kind::Word || k == Token::Kind::Quoted || k == Token::Kind::Open;
  }

  // `present` tells whether the grammar found a unit at all (a unit may still translate to no
  // terms, e.g. punctuation alone).
  bool ParseOr(NodePtr& out, bool& present) {
    // Because OR binds loosest, "a b OR c" parses as (a AND b) OR c.
    if (!ParseAnd(out, present)) return false;
    while (Peek().kind == Token::Kind::OpOr) {
      Take();
      NodePtr right;
      bool rightPresent = false;
      if (!ParseAnd(right, rightPresent)) return false;
      out = Join(Node::Kind::OpOr, std::move(out), std::move(right));
    }
    return true;
  }

  // AND, NOT and juxtaposition associate to the left, so "a NOT b c" becomes ((a NOT b) AND c).
  bool ParseAnd(NodePtr& out, bool& present) {
    if (!ParseNear(out, present)) return false;
    while (true) {
      Node::Kind kind;
      if (Peek().kind == Token::Kind::OpAnd) {
        Take();
        kind = Node::Kind::OpAnd;
      } else if (Peek().kind == Token::Kind::OpNot) {
        Take();
        kind = Node::Kind::OpNot;
      } else if (StartsUnit()) {
        // This is the implicit operator, and no token is consumed. Juxtaposed words join with OR
        // when query_.anyWord is set, and with AND otherwise.
        kind = query_.anyWord ? Node::Kind::OpOr : Node::Kind::OpAnd;
      } else {
        return true;
      }
      NodePtr right;
      bool rightPresent = false;
      if (!ParseNear(right, rightPresent)) return false;
      out = Join(kind, std::move(out), std::move(right));
    }
  }

  // A query made by joining words with " NEAR " has empty operands where the words had two
  // blanks in a row or a blank at either end: an empty operand is skipped, not an error.
  bool EmptyNearOperand() const {
    auto k = Peek().kind;
    return k == Token::Kind::OpNear || k == Token::Kind::End || k == Token::Kind::Close;
  }

  // A chain such as "a NEAR b NEAR c" becomes one Near node with the children a, b and c. Only
  // words and quoted phrases may stand on either side of NEAR.
  bool ParseNear(NodePtr& out, bool& present) {
    // This records whether the first operand was a parenthesised group. It matters only if NEAR
    // follows.
    bool group = Peek().kind == Token::Kind::Open;
    int start = Peek().offset;
    // With a leading NEAR there is no first operand to parse, as in " NEAR a".
    bool leadingNear = Peek().kind == Token::Kind::OpNear;
    if (!leadingNear && !ParseUnit(out, present)) return false;
    if (Peek().kind != Token::Kind::OpNear) return true;
    if (group) return Fail(start, "NEAR takes words, not groups");
    auto near = std::make_unique<Node>();
    near->kind = Node::Kind::Near;
    // out is null when the first word yielded no terms, and then it is simply left out.
    if (out) near->children.push_back(std::move(out));
    while (Peek().kind == Token::Kind::OpNear) {
      Take();
      if (Peek().kind == Token::Kind::Open)
        return Fail(Peek().offset, "NEAR takes words, not groups");
      // The continue re-checks the next token, so "a NEAR NEAR b" skips the empty middle operand.
      if (EmptyNearOperand()) continue;
      NodePtr unit;
      if (!ParseUnit(unit, present)) return false;
      if (unit) near->children.push_back(std::move(unit));
    }
    // "NEAR" alone, or only NEARs, consumes every NEAR without finding any word, and this reports
    // it at the start.
    if (leadingNear && !present) return Fail(start, "a search word is missing");
    // A single surviving child is returned on its own, so it is emitted and highlighted as a plain
    // phrase. With no children, out keeps its null.
    if (near->children.size() == 1) {
      out = std::move(near->children[0]);
    } else if (near->children.size() > 1) {
      out = std::move(near);
    }
    return true;
  }

  // Sets present for every Word or Quoted token it consumes, even one that yields no terms. '('
  // parses a full OR expression and then requires the matching ')'.
  bool ParseUnit(NodePtr& out, bool& present) {
    const Token& token = Peek();
    switch (token.kind) {
      case Token::Kind::Word:
      case Token::Kind::Quoted:
        Take();
        present = true;
        out = Phrase(token);
        return true;
      case Token::Kind::Open: {
        Take();
        if (!ParseOr(out, present)) return false;
        if (Peek().kind != Token::Kind::Close) return Fail(Peek().offset, "missing ')'");
        Take();
        return true;
      }
      // End here means a trailing operator, as in "a AND". Any other kind, such as "a AND OR b" or
      // "()", reports that a word is expected.
      case Token::Kind::End:
        return Fail(token.offset, "a search word is missing");
      default:
        return Fail(token.offset, "a search word is expected here");
    }
  }

  // Returns null when the token yields no words, for example punctuation alone. With morphology on
  // and no prefix, each word is replaced by its index keys. Alternatives are joined by
  // kAlternativeSeparator and word positions by kPositionSeparator. Prefix tokens, and queries
  // without morphology, keep the surface words joined by single spaces.
  NodePtr Phrase(const Token& token) {
    std::vector<std::string> words;
    title_file::Tokenize(ToUtf8(token.text), title_file::TokenMode::Surface,
                         [&](std::string_view word, int, int, bool) { words.emplace_back(word); });
    if (words.empty()) return nullptr;
    auto node = std::make_unique<Node>();
    node->prefix = token.prefix;
    if (query_.morph && !token.prefix) {
      for (std::size_t i = 0; i < words.size(); ++i) {
        if (i) node->content += title_file::kPositionSeparator;
        const auto& keys = morph::IndexKeys(words[i]);
        for (std::size_t k = 0; k < keys.size(); ++k) {
          if (k) node->content += title_file::kAlternativeSeparator;
          node->content += keys[k];
        }
      }
    } else {
      for (std::size_t i = 0; i < words.size(); ++i) {
        if (i) node->content += ' ';
        node->content += words[i];
      }
    }
    return node;
  }

  std::vector<Token> tokens_;
  std::size_t index_ = 0;
  // This holds a reference, so the Parser must not outlive the Query it was built with.
  const Query& query_;
  QueryError* error_;
};

// Appends the expression in the full-text engine's syntax and numbers the phrases in the order
// they are emitted. Binary operators are fully parenthesised: (a AND b) OR c becomes (("a" AND
// "b") OR "c").
void Emit(const Node& node, TranslatedQuery& out) {
  switch (node.kind) {
    case Node::Kind::Phrase:
      out.match += '"';
      out.match += node.content;
      out.match += node.prefix ? "\"*" : "\"";
      ++out.phrases;
      return;
    case Node::Kind::Near: {
      // A group starts at the current phrase count and grows by one per child, and each child is
      // one phrase. With one phrase already emitted, "a NEAR b" records firstPhrase 1 and count 2,
      // which RowHits uses to tell the group's phrases apart.
      TranslatedQuery::NearGroup group{out.phrases, 0};
      out.match += "NEAR(";
      for (const auto& child : node.children) {
        // The post-increment both counts the children and puts a space before every child but the
        // first.
        if (group.count++) out.match += ' ';
        Emit(*child, out);
      }
      out.match += ", " + std::to_string(kNearDistance) + ")";
      out.nearGroups.push_back(group);
      return;
    }
    default: {
      const char* op = node.kind == Node::Kind::OpAnd  ? " AND "
                       : node.kind == Node::Kind::OpOr ? " OR "
                                                       : " NOT ";
      out.match += '(';
      Emit(*node.children[0], out);
      out.match += op;
      Emit(*node.children[1], out);
      out.match += ')';
      return;
    }
  }
}

}  // namespace

// Returns nullopt, with the error filled, on a lex or parse failure. A query with no terms, such
// as blanks or punctuation alone, returns a TranslatedQuery whose match is empty. fields 1 and 2
// confine the whole expression to the body or the heading column; any other value searches every
// column.
std::optional<TranslatedQuery> TranslateQuery(const Query& query, QueryError* error) {
  bool ok = true;
  auto tokens = Lex(query.text, error, ok);
  if (!ok) return std::nullopt;
  TranslatedQuery out;
  // The only token is End, so the text held nothing but blanks.
  if (tokens.size() == 1) return out;  // nothing but the end
  NodePtr root;
  Parser parser(std::move(tokens), query, error);
  if (!parser.Parse(root)) return std::nullopt;
  // root is null when every unit yielded no terms.
  if (!root) return out;
  std::string expression;
  Emit(*root, out);
  if (query.fields == 1) {
    out.match = "{body} : (" + out.match + ")";
  } else if (query.fields == 2) {
    out.match = "{heading} : (" + out.match + ")";
  }
  return out;
}

}  // namespace mv
