// rosk tokens: the token stream of the syntax stage, one token a line.
#include "analysis.h"
#include "commands.h"
#include "engine/lex_cbl.h"
#include "options.h"
#include "report_printer.h"
#include "sources.h"

namespace rosk::cli {

namespace {

// Scans the sources with the lexer alone, without the later analysis, and prints its tokens one a
// line. Sources are registered first, then Run scans them with the line and sign options, and the
// token list is read once the run has succeeded.
constexpr const char* kHelp =
    "usage: rosk tokens [OPTIONS] FILE...\n"
    "Registers the files in order, scans them and prints one token a line:\n"
    "source, physical line, logical line (both 0-based), kind, text.\n"
    "Report lines go to stderr.\n"
    "Exit status: 0 scanned, 1 the scan stopped, 2 usage or environment (bad\n"
    "arguments, a file that cannot be read).\n\noptions:\n";

}  // namespace

int CmdTokens(const Args& args, Io io) {
  ArgReader reader(args);
  AnalysisOptions options;
  std::vector<std::string> files;
  while (!reader.Done()) {
    std::string arg = reader.Next();
    if (arg == "--help" || arg == "-h") {
      io.out << kHelp << kAnalysisOptionsHelp;
      return kExitOk;
    }
    // Tried before the test for a leading '-', which would refuse the analysis options as unknown.
    if (TakeAnalysisOption(reader, arg, options)) continue;
    if (arg.size() > 1 && arg[0] == '-') {
      reader.SetError("unknown option " + arg);
      break;
    }
    files.push_back(arg);
  }
  if (reader.Error().empty() && files.empty()) reader.SetError("no source file given");
  if (!reader.Error().empty()) {
    io.err << "rosk tokens: " << reader.Error() << "\n" << kHelp << kAnalysisOptionsHelp;
    return kExitUsage;
  }

  PrintingSink sink(io.err);
  CLexCBL lex;
  lex.SetSink(&sink);
  if (!RegisterSources(lex, files, io)) return kExitEnvironment;
  const bool ok = lex.Run(options.SeqLength, options.LineMaxLength, options.MHostSize, options.SkipSigns).ok;
  // Called before the result is checked, so a scan that stopped gets the hint as well.
  HintLineMax(lex, io.err);
  // Tokens collected before the scan stopped are not printed.
  if (!ok) return kExitBadInput;

  const TokenList& tokens = lex.Tokens();
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const CBLTOKEN& t = tokens[i];
    // The kind is printed as its number. Line numbers go out as stored, from 0, whereas the search
    // command adds one.
    io.out << t.SourceNo << '\t' << t.PhyLine << '\t' << t.LogLine << '\t' << static_cast<int>(t.Kind) << '\t'
           << Utf8(t.Text) << '\n';
  }
  return kExitOk;
}

}  // namespace rosk::cli
