/*
 * Answers shell completion requests and generates the scripts that send them. A script runs the
 * hidden command with the typed words; that command hands them to Complete, which walks the
 * command tree to the current command and then offers flag values, flag names, subcommands or
 * arguments. The result goes back as text lines with the directive last, and the script turns the
 * directive's bits into the shell's own file or directory completion. The four script templates
 * and the hidden command share this line format, so a change to it has to be made in all of them
 * together.
 */
#include "pkg/runtime/cli/completion.h"

#include <algorithm>
#include <ostream>

namespace tkctl::cli {
namespace {

std::string FirstLine(const std::string& s) { return s.substr(0, s.find('\n')); }

// A candidate has to fit on one output line, so only the first line of the description is kept:
// "Get\nmore" adds a tab and "Get". If that first line is empty, the bare word is returned without
// a tab.
std::string WithDescription(const std::string& word, const std::string& description) {
  std::string d = FirstLine(description);
  return d.empty() ? word : word + "\t" + d;
}

// Takes the command's own flags before the inherited ones and appends to out without clearing it.
void FlagNames(Command& cmd, std::string_view partial, std::vector<std::string>* out) {
  std::vector<Flag*> flags = cmd.LocalFlagList();
  auto inherited = cmd.InheritedFlagList();
  flags.insert(flags.end(), inherited.begin(), inherited.end());
  for (Flag* f : flags) {
    std::string long_name = "--" + f->name;
    if (long_name.starts_with(partial)) out->push_back(WithDescription(long_name, f->usage));
    // A shorthand is one character, so "-o" has length 2 and longer text cannot match one. Typing
    // "-" offers both "--output" and "-o", while "--" leaves only long names.
    if (!f->shorthand.empty() && partial.size() <= 2) {
      std::string short_name = "-" + f->shorthand;
      if (short_name.starts_with(partial)) out->push_back(WithDescription(short_name, f->usage));
    }
  }
}

// Completes the value of one flag. The prefix is the part of the same shell word that comes before
// the value, such as "--name=", and it is put back in front of each listed value because the shell
// replaces the whole word.
Completions FlagValue(Flag& f, std::string_view partial, const std::string& prefix) {
  Completions c;
  // Extensions are neither filtered by the partial value nor prefixed, because the scripts use
  // them to select files and do not insert them. They take precedence over listed values.
  if (!f.file_extensions.empty()) {
    c.candidates = f.file_extensions;
    c.directive = kDirectiveFilterFileExt;
    return c;
  }
  if (!f.value_completions.empty()) {
    for (const auto& v : f.value_completions)
      if (v.starts_with(partial)) c.candidates.push_back(prefix + v);
    c.directive = kDirectiveNoFileComp;
    return c;
  }
  // A bool flag has no use for file names. Other types keep the default directive, which lets the
  // shell offer files.
  if (f.IsBool()) c.directive = kDirectiveNoFileComp;
  return c;
}

// The root name goes in unchanged for {{NAME}}, but the shell function name needs plain
// characters, so anything that is not alphanumeric becomes an underscore: "my-tool" gives
// "my_tool".
std::string Replace(std::string text, const std::string& name) {
  std::string func = name;
  std::replace_if(func.begin(), func.end(), [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }, '_');
  for (auto [key, value] : {std::pair<std::string, std::string>{"{{NAME}}", name}, {"{{FUNC}}", func}}) {
    // The search resumes behind the inserted value, so a value containing the key itself could not
    // make this loop endless.
    for (auto pos = text.find(key); pos != std::string::npos; pos = text.find(key, pos + value.size()))
      text.replace(pos, key.size(), value);
  }
  return text;
}

// For "tkctl get cl" COMP_CWORD is 2, so words holds "get" and cur holds "cl". Descriptions are
// cut off at the tab because COMPREPLY entries are inserted literally. The function is registered
// with "-o default", which makes bash complete file names when COMPREPLY stays empty; bits 1 and 4
// therefore have to switch that option off with compopt.
constexpr const char* kBash = R"BASH(# bash completion for {{NAME}}                              -*- shell-script -*-
#
# Load in the current shell:   source <({{NAME}} completion bash)
# Words are completed by asking the program itself: {{NAME}} __complete <words> <current word>.

__{{FUNC}}_complete() {
    local cur="${COMP_WORDS[COMP_CWORD]}"
    local -a words=("${COMP_WORDS[@]:1:COMP_CWORD-1}")
    local out line directive=0
    local -a candidates=()
    COMPREPLY=()
    out=$("${COMP_WORDS[0]}" __complete "${words[@]}" "${cur}" 2>/dev/null) || return 0
    while IFS='' read -r line; do
        if [[ ${line} == :* ]]; then
            directive=${line#:}
        elif [[ -n ${line} ]]; then
            candidates+=("${line%%$'\t'*}")
        fi
    done <<< "${out}"

    if (( directive & 1 )); then
        compopt +o default 2>/dev/null
        return 0
    fi
    if (( directive & 2 )); then
        compopt -o nospace 2>/dev/null
    fi
    if (( directive & 8 )); then
        # Files with one of the extensions, and directories to descend into.
        local file ext
        compopt -o filenames 2>/dev/null
        while IFS='' read -r file; do
            if [[ -d ${file} ]]; then
                COMPREPLY+=("${file}")
                continue
            fi
            for ext in "${candidates[@]}"; do
                if [[ ${file} == *."${ext}" ]]; then
                    COMPREPLY+=("${file}")
                    break
                fi
            done
        done < <(compgen -f -- "${cur}")
        return 0
    fi
    if (( directive & 16 )); then
        compopt -o filenames 2>/dev/null
        while IFS='' read -r line; do COMPREPLY+=("${line}"); done < <(compgen -d -- "${cur}")
        return 0
    fi
    if (( ${#candidates[@]} == 0 )); then
        if (( directive & 4 )); then
            compopt +o default 2>/dev/null
        fi
        return 0
    fi
    COMPREPLY=("${candidates[@]}")
}

complete -o default -F __{{FUNC}}_complete {{NAME}}
)BASH";

// _describe expects "word:description", so colons inside a word are escaped: "a:b<TAB>text"
// becomes "a\:b:text". Extensions yml and yaml become the glob "*.(yml|yaml)". The funcstack test
// at the end tells two ways of loading apart: when zsh autoloads the file as the function itself,
// the freshly defined function must be called at once; when the file is sourced, it is only
// registered with compdef.
constexpr const char* kZsh = R"ZSH(#compdef {{NAME}}
# zsh completion for {{NAME}}
#
# Words are completed by asking the program itself: {{NAME}} __complete <words> <current word>.

_{{FUNC}}() {
  local out line word directive=0
  local -a candidates exts
  out=$("${words[1]}" __complete "${(@)words[2,CURRENT]}" 2>/dev/null) || return 1
  for line in "${(@f)out}"; do
    if [[ $line == :* ]]; then
      directive=${line#:}
    elif [[ -n $line ]]; then
      word=${line%%$'\t'*}
      if [[ $line == *$'\t'* ]]; then
        candidates+=("${word//:/\\:}:${line#*$'\t'}")
      else
        candidates+=("${word//:/\\:}")
      fi
    fi
  done

  if (( directive & 1 )); then
    return 1
  fi
  if (( directive & 8 )); then
    for word in "${candidates[@]}"; do exts+=("${word%%:*}"); done
    _files -g "*.(${(j:|:)exts})"
    return
  fi
  if (( directive & 16 )); then
    _files -/
    return
  fi
  if (( ${#candidates} > 0 )); then
    if (( directive & 2 )); then
      _describe -t commands '{{NAME}} completions' candidates -S ''
    else
      _describe -t commands '{{NAME}} completions' candidates
    fi
    return
  fi
  if (( ! (directive & 4) )); then
    _files
  fi
}

if [[ "${funcstack[1]}" == "_{{FUNC}}" ]]; then
  _{{FUNC}} "$@"
else
  compdef _{{FUNC}} {{NAME}}
fi
)ZSH";

// Directive bits are extracted by arithmetic: for 12, floor(12 / 8) % 2 is 1, so bit 8 is set. The
// final "complete" line uses -f, which turns off fish's own file completion, so the function has
// to call __fish_complete_path itself when there are no candidates and bit 4 is clear. {{PRINT}}
// is filled in by GenFishCompletion, not by Replace.
constexpr const char* kFish = R"FISH(# fish completion for {{NAME}}
#
# Words are completed by asking the program itself: {{NAME}} __complete <words> <current word>.

function __{{FUNC}}_complete
    set -l tokens (commandline -opc)
    set -l current (commandline -ct)
    set -l program $tokens[1]
    set -e tokens[1]
    set -l out ($program __complete $tokens "$current" 2>/dev/null)
    set -l directive 0
    set -l candidates
    for line in $out
        if string match -q -- ':*' $line
            set directive (string sub -s 2 -- $line)
        else if test -n "$line"
            set -a candidates $line
        end
    end

    if test (math "$directive % 2") -eq 1
        return
    end
    if test (math "floor($directive / 8) % 2") -eq 1
        for file in $current*
            if test -d $file
                echo $file/
                continue
            end
            for ext in $candidates
                if string match -q -- "*.$ext" $file
                    echo $file
                end
            end
        end
        return
    end
    if test (math "floor($directive / 16) % 2") -eq 1
        __fish_complete_directories $current
        return
    end
    if test (count $candidates) -gt 0
        for c in $candidates
            {{PRINT}}
        end
        return
    end
    if test (math "floor($directive / 4) % 2") -eq 0
        __fish_complete_path $current
    end
end

complete -c {{NAME}} -e
complete -c {{NAME}} -f -a '(__{{FUNC}}_complete)'
)FISH";

// File extensions are compared after TrimStart('.'), since the candidates carry no dot: ".yml" is
// matched as "yml". The '""' added for an empty word is turned back into an empty string by
// Complete, so the two must stay in step.
constexpr const char* kPowerShell = R"PS(# powershell completion for {{NAME}}
#
# Load in the current shell:   {{NAME}} completion powershell | Out-String | Invoke-Expression
# Words are completed by asking the program itself: {{NAME}} __complete <words> <current word>.

Register-ArgumentCompleter -Native -CommandName '{{NAME}}' -ScriptBlock {
    param($WordToComplete, $CommandAst, $CursorPosition)

    $Elements = @($CommandAst.CommandElements | ForEach-Object { "$_" })
    $Program = $Elements[0]
    $Words = @()
    if ($Elements.Count -gt 1) {
        $Words = @($Elements[1..($Elements.Count - 1)])
    }
    if ($WordToComplete -eq '') {
        # An empty argument is dropped by older shells; the program reads '""' as empty.
        $Words += '""'
    }

    $Out = @(& $Program __complete @Words 2>$null)
    $Directive = 0
    $Candidates = @()
    foreach ($Line in $Out) {
        if ($Line -like ':*') {
            $Directive = [int]$Line.Substring(1)
        } elseif ($Line -ne '') {
            $Candidates += ($Line -split "`t")[0]
        }
    }

    if ($Directive -band 1) {
        return
    }
    if ($Directive -band 8) {
        Get-ChildItem -Path "$WordToComplete*" -ErrorAction SilentlyContinue | Where-Object {
            $_.PSIsContainer -or ($Candidates -contains $_.Extension.TrimStart('.'))
        } | ForEach-Object {
            [System.Management.Automation.CompletionResult]::new($_.Name, $_.Name, 'ProviderItem', $_.Name)
        }
        return
    }
    if ($Directive -band 16) {
        Get-ChildItem -Path "$WordToComplete*" -Directory -ErrorAction SilentlyContinue | ForEach-Object {
            [System.Management.Automation.CompletionResult]::new($_.Name, $_.Name, 'ProviderContainer', $_.Name)
        }
        return
    }
    $Candidates | Where-Object { $_ -like "$WordToComplete*" } | ForEach-Object {
        [System.Management.Automation.CompletionResult]::new($_, $_, 'ParameterValue', $_)
    }
}
)PS";

}  // namespace

// Works in two stages: the complete words select the current command and collect its positional
// arguments, then the partial last word decides what is offered. The order of the checks after the
// loop matters, because a pending flag value may itself begin with a dash.
Completions Complete(Command& root, const Args& input) {
  Args words = input;
  // With no words at all, an empty partial word is assumed, so back() and pop_back() below are
  // valid and the root's subcommands are offered.
  if (words.empty()) words.emplace_back();
  std::string partial = words.back();
  if (partial == "\"\"") partial.clear();  // see the PowerShell script
  words.pop_back();

  // Walk the words like a command line, tolerating unknown flags.
  Command* cur = &root;
  Args positional;
  Flag* pending_value = nullptr;
  bool after_dashdash = false;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& w = words[i];
    pending_value = nullptr;
    if (!after_dashdash && w == "--") {
      after_dashdash = true;
      continue;
    }
    // A lone "-" has size 1 and counts as an argument, not a flag.
    if (!after_dashdash && w.size() > 1 && w[0] == '-') {
      // A flag that takes a value swallows the next word, so in "-o json get" the word "json" is
      // not looked up as a command. When the flag is the last complete word, the partial word is
      // its value.
      if (cur->NeedsValue(w)) {
        Flag* f = w.starts_with("--") ? cur->Flags().Lookup(w.substr(2)) : cur->Flags().LookupShort(w.substr(1));
        if (i + 1 < words.size()) {
          ++i;
        } else {
          pending_value = f;
        }
      }
      continue;
    }
    // Subcommands are looked up only until the first positional argument; after that, a word equal
    // to a command name is still an argument.
    Command* child = positional.empty() ? cur->FindChild(w) : nullptr;
    if (child != nullptr) {
      cur = child;
    } else {
      positional.push_back(w);
    }
  }

  if (pending_value != nullptr) return FlagValue(*pending_value, partial, "");
  // For "--config-file=a" eq is 13, so the name is the 11 characters from position 2, the value to
  // complete is "a" and the prefix is "--config-file=".
  if (!after_dashdash && partial.starts_with("--") && partial.find('=') != std::string::npos) {
    auto eq = partial.find('=');
    Flag* f = cur->Flags().Lookup(partial.substr(2, eq - 2));
    if (f == nullptr) return Completions{.candidates = {}, .directive = kDirectiveError};
    return FlagValue(*f, partial.substr(eq + 1), partial.substr(0, eq + 1));
  }

  Completions c;
  if (!after_dashdash && partial.starts_with("-")) {
    FlagNames(*cur, partial, &c.candidates);
    c.directive = kDirectiveNoFileComp;
    return c;
  }
  // Set before the prefix test, so a command that has words to offer but none that match still
  // suppresses file names.
  bool offers_words = false;
  if (positional.empty()) {
    for (const auto& child : cur->Commands()) {
      if (!child->IsAvailable()) continue;
      offers_words = true;
      if (child->Name().starts_with(partial)) c.candidates.push_back(WithDescription(child->Name(), child->Short));
    }
    for (const auto& v : cur->ValidArgs) {
      offers_words = true;
      if (v.starts_with(partial)) c.candidates.push_back(v);
    }
  }
  // Called however many arguments precede the partial word. Its results are appended unfiltered,
  // so the function has to apply the partial word itself.
  if (cur->ValidArgsFunction) {
    offers_words = true;
    auto more = cur->ValidArgsFunction(*cur, positional, partial);
    c.candidates.insert(c.candidates.end(), more.begin(), more.end());
  }
  c.directive = offers_words ? kDirectiveNoFileComp : kDirectiveDefault;
  return c;
}

std::unique_ptr<Command> NewCompleteCommand() {
  auto cmd = std::make_unique<Command>(std::string(kCompleteCommand) + " [command-line]",
                                       "Request shell completion choices for the specified command-line");
  cmd->Hidden = true;
  cmd->SkipHooks = true;
  // The arguments contain flags meant for the command being completed, so they must reach Complete
  // as plain words.
  cmd->DisableFlagParsing = true;
  cmd->DisableFlagsInUseLine = true;
  cmd->RunE = [](Command& self, const Args& args) -> utils::Result<void> {
    Completions c = Complete(self.Root(), args);
    std::ostream& out = self.OutOrStdout();
    for (const auto& candidate : c.candidates) out << candidate << "\n";
    out << ":" << c.directive << "\n";
    out.flush();
    return {};
  };
  return cmd;
}

void GenBashCompletion(const Command& root, std::ostream& out) { out << Replace(kBash, root.Name()); }

void GenZshCompletion(const Command& root, std::ostream& out) { out << Replace(kZsh, root.Name()); }

void GenFishCompletion(const Command& root, std::ostream& out, bool descriptions) {
  std::string script = kFish;
  const std::string print = descriptions ? "echo $c" : "string split -f 1 -- \\t $c";
  // The placeholder is 9 characters long. Without descriptions, the inserted command prints only
  // the part of each candidate before the tab.
  auto pos = script.find("{{PRINT}}");
  script.replace(pos, 9, print);
  out << Replace(script, root.Name());
}

void GenPowerShellCompletion(const Command& root, std::ostream& out) { out << Replace(kPowerShell, root.Name()); }

}  // namespace tkctl::cli
