// lumenweave tree FILE.html: the document built from the file, written back as
// markup, so the structural fix-ups applied while the tree is built are visible.
#include <string>
#include <vector>

#include "engine/dom/document.h"
#include "tools/tool_args.h"
#include "tools/tool_command.h"
#include "tools/tool_io.h"

namespace {

int RunTree(const TToolCommand& Self, const std::vector<std::string>& Args) {
  TToolArgs args;
  if (int status = ReadToolArgs(Self, Args, {}, {}, args)) return status;
  const std::string& file = args.File;

  std::u16string html;
  std::string error;
  if (!ReadInputText(file, html, error)) return ToolFailure(error);

  // The document plays body: its markup is that of its children. Linked sheets
  // are not fetched (no URL resolver is installed): the tree does not need them.
  THtDocument doc;
  doc.SetStandards(args.Has(StandardsFlag));  // the tree is the same in either mode
  doc.Parse(html);
  std::u16string markup = doc.GetInnerHTML();
  if (markup.empty() || markup.back() != u'\n') markup += u'\n';
  if (!WriteOutputText(markup)) return ToolOutputFailure();
  return ToolExitOk;
}

}  // namespace

LW_TOOL_COMMAND(Tree, "tree", "FILE.html [--standards]",
                "print the parsed document written back as markup", RunTree);
