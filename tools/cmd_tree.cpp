// lumenweave tree FILE.html: the parsed tree written back as markup.
#include <string>
#include <vector>

#include "markup/html_node.h"
#include "tools/tool_command.h"
#include "tools/tool_io.h"

namespace {

int RunTree(const TToolCommand& Self, const std::vector<std::string>& Args) {
  std::string file;
  bool haveFile = false;
  for (const std::string& arg : Args) {
    if (arg.size() > 1 && arg[0] == '-')
      return ToolUsageError(&Self, "unknown option '" + arg + "'");
    if (haveFile) return ToolUsageError(&Self, "unexpected argument '" + arg + "'");
    file = arg;
    haveFile = true;
  }
  if (!haveFile) return ToolUsageError(&Self, "missing FILE argument");

  std::u16string html;
  std::string error;
  if (!ReadInputText(file, html, error)) return ToolFailure(error);

  // The root plays the body: its children are the document's content.
  THTMLNode root;
  root.Parse(html);
  std::u16string markup;
  for (int32_t i = 0; i < root.Count(); ++i) markup += root.Node(i)->GetInnerHTML();
  if (markup.empty() || markup.back() != u'\n') markup += u'\n';
  if (!WriteOutputText(markup)) return ToolFailure("cannot write to standard output");
  return ToolExitOk;
}

}  // namespace

LW_TOOL_COMMAND(Tree, "tree", "FILE.html", "print the parsed document written back as markup",
                RunTree);
