// The templates of the engine's tests, with what each renders or the error it fails with, and
// the data they run against: shared by the tests and the fuzz target's seeds, which hold the
// templates of these tables.
#pragma once

namespace tkctl::templates::cases {

// The dot of the tables' templates (JSON).
inline constexpr const char* kTemplateData = R"({
    "name": "web", "replicas": 3, "ratio": 1.5, "big": 1000000, "on": true, "off": false,
    "empty": "", "none": null,
    "labels": {"tier": "front", "app": "shop"},
    "ports": [80, 443],
    "nested": {"a": {"b": {"c": "deep"}}},
    "clusters": [{"name": "c1", "nodes": ["n1", "n2"]}, {"name": "c2", "nodes": []}]
  })";

// One row of a table. Both members point at string literals, which live as long as the program, so
// the tables can be constexpr and nothing is freed. Rows have no name: the fuzz target calls a
// seed by its table and index, the first row of kRenderCases being "render.0", so a row put in the
// middle renames the seeds after it, while one added at the end leaves them alone. Failure
// messages identify a row by its text in most tests, so texts are best kept distinct.
struct Case {
  const char* text;
  // How this is compared depends on the table. Render, range-else and escaper rows must equal what
  // the test helper Render returns, so an expected execution failure there starts with "EXEC: ".
  // Parse-error and budget rows must equal the bare error text, and execution-error rows need only
  // occur somewhere in it. Errors name the template "t", as the tests do. Columns count from 1: in
  // the first budget row two actions of 19 characters come before "line", which gives 1:39.
  // Editing a text can therefore move the column expected here.
  const char* want;
};

// Templates and what they render against the data.
inline constexpr Case kRenderCases[] = {
    {"plain text", "plain text"},
    {"{{.name}}", "web"},
    {"{{ .name }}-{{.replicas}}", "web-3"},
    {"{{.nested.a.b.c}}", "deep"},
    {"{{.ratio}} {{.big}}", "1.5 1000000"},
    {"{{.labels}}", "map[app:shop tier:front]"},
    {"{{.ports}}", "[80 443]"},
    {"{{.none}}", "<no value>"},
    {"{{$}}", "map[big:1000000 clusters:[map[name:c1 nodes:[n1 n2]] map[name:c2 nodes:[]]] empty: labels:map[app:shop tier:front] name:web nested:map[a:map[b:map[c:deep]]] none:<nil> off:false on:true ports:[80 443] ratio:1.5 replicas:3]"},
    {"a  {{- .name -}}  b", "awebb"},
    {"a\n  {{- /* comment */ -}}\n  b", "ab"},
    {"a{{/* comment */}}b", "ab"},
    {"{{-3}}", "-3"},
    {"{{ 1e6 }} {{ 0x10 }} {{ 010 }} {{ 1_000 }} {{ 'a' }} {{ 2.50 }}", "1e+06 16 8 1000 97 2.5"},
    {"{{ \"a\\tb\\u00e9\" }}{{ `raw\\n` }}", "a\tb\xc3\xa9raw\\n"},
    {"{{ true }} {{ false }}", "true false"},
    {"{{if .on}}yes{{end}}", "yes"},
    {"{{if .off}}yes{{else}}no{{end}}", "no"},
    {"{{if .off}}1{{else if .empty}}2{{else if .replicas}}3{{else}}4{{end}}", "3"},
    {"{{if .none}}1{{else}}2{{end}}", "2"},
    {"{{with .labels}}{{.tier}}{{end}}", "front"},
    {"{{with .empty}}x{{else}}empty{{end}}", "empty"},
    {"{{with .off}}x{{else with .name}}{{.}}{{end}}", "web"},
    {"{{with .off}}x{{else if .on}}on{{end}} {{if .off}}x{{else with .labels}}{{.app}}{{end}}", "on shop"},
    {"{{range .none}}x{{else if .on}}empty{{end}}", "empty"},
    {"{{range .ports}}[{{.}}]{{end}}", "[80][443]"},
    {"{{range $i, $p := .ports}}{{$i}}={{$p}} {{end}}", "0=80 1=443 "},
    {"{{range $k, $v := .labels}}{{$k}}:{{$v}},{{end}}", "app:shop,tier:front,"},
    {"{{range $v := .labels}}{{$v}},{{end}}", "shop,front,"},
    {"{{range .none}}x{{else}}none{{end}}", "none"},
    {"{{range .clusters}}{{range .nodes}}{{.}}{{else}}-{{end}}{{end}}", "n1n2-"},
    {"{{range 3}}{{.}}{{end}}", "012"},
    {"{{range .ports}}{{if eq . 443}}{{break}}{{end}}{{.}}{{end}}", "80"},
    {"{{range .ports}}{{if eq . 80}}{{continue}}{{end}}{{.}}{{end}}", "443"},
    {"{{$x := 1}}{{if true}}{{$x = 2}}{{end}}{{$x}}", "2"},
    {"{{$x := .name}}{{with .labels}}{{$x}}-{{.app}}-{{$.replicas}}{{end}}", "web-shop-3"},
    {"{{.name | printf \"%s!\"}}", "web!"},
    {"{{printf \"%05d|%-4s|%x|%q|%v|%T|%.2f|%t\" 42 \"ab\" 255 \"q\" .ports .ratio 3.14159 true}}",
     "00042|ab  |ff|\"q\"|[80 443]|float64|3.14|true"},
    {"{{printf \"%d %s\" 1}}", "1 %!s(MISSING)"},
    {"{{printf \"%d\" \"x\"}}", "%!d(string=x)"},
    {"{{printf \"%d\" 1 2}}", "1%!(EXTRA int=2)"},
    {"{{printf \"%[2]d %[1]d\" 1 2}}", "2 1"},
    {"{{printf \"%6.2f|%+d|%e|%g\" 3.14159 5 1234.5678 0.00001}}", "  3.14|+5|1.234568e+03|1e-05"},
    {"{{printf \"%08.3f|%x|%-5d|%q|%s|%d|%s|%v|%+.2e|%X|%#x|%o|%b|%c|%5s|%.2s|%t\" -3.14159 -255 7 97 5 .ports nil nil 12345.678 \"hi\" 255 8 5 9731 \"ab\" \"xyz\" false}}",
     "-003.142|-ff|7    |'a'|%!s(int=5)|[80 443]|%!s(<nil>)|<nil>|+1.23e+04|6869|0xff|10|101|\xe2\x98\x83|   ab|xy|false"},
    {"{{printf \"%v %.1f %5.2v %T %T\" (slice .ports 0 1) .ratio .ratio .labels .ports}}",
     "[80] 1.5   1.5 map[string]interface {} []interface {}"},
    {"{{print 1 2 \"a\" 3 \"b\"}}", "1 2a3b"},
    {"{{println 1 \"a\"}}", "1 a\n"},
    {"{{len .ports}} {{len .name}} {{len .labels}}", "2 3 2"},
    {"{{index .ports 1}} {{index .labels \"tier\"}} {{index .nested \"a\" \"b\" \"c\"}}", "443 front deep"},
    {"{{index .labels \"nope\"}}", "<no value>"},
    {"{{slice .name 1}} {{slice .name 0 2}} {{slice .ports 1}}", "eb we [443]"},
    {"{{and 1 0 2}} {{and 1 2}} {{or 0 \"\" 3}} {{or 0 false}} {{not .on}}", "0 2 3 false false"},
    {"{{and .off .nope}}", "false"},
    {"{{or .on .nope}}", "true"},
    {"{{eq .replicas 3}} {{eq .name \"x\" \"web\"}} {{ne 1 2}} {{lt 1 2}} {{le 2 2}} {{gt \"b\" \"a\"}} {{ge 1.5 2.5}}",
     "true true true true true true false"},
    {"{{eq .none nil}} {{eq .replicas nil}}", "true false"},
    {"{{(len .ports) | printf \"%d ports\"}}", "2 ports"},
    {"{{(index .clusters 0).name}}", "c1"},
    {"{{html \"<a href='x'>\"}} {{urlquery \"a b&c\"}}", "&lt;a href=&#39;x&#39;&gt; a+b%26c"},
    {"{{range $c := .clusters}}{{$c.name}}:{{range $c.nodes}}{{.}},{{else}}none{{end}};{{end}}",
     "c1:n1,n2,;c2:none;"},
};

// A range's variables in its else branch.
inline constexpr Case kRangeElseCases[] = {
    {"{{ $o := \"out\" }}{{ range $i, $n := (index .clusters 1).nodes }}{{ $n }}{{ else }}"
     "{{ $o }} {{ $i }} {{ $n }} {{ len $n }}{{ end }}",
     "out [] [] 0"},
    {"{{ range $x := .none }}{{ $x }}{{ else }}[{{ $x }}] {{ $.name }}{{ end }}", "[<no value>] web"},
    {"{{ range $c := .clusters }}{{ range $k, $n := $c.nodes }}{{ $k }}={{ $n }} {{ else }}{{ $c.name }}:{{ $n }}"
     "{{ end }}{{ end }}",
     "0=n1 1=n2 c2:[]"},
    {"{{ $x := 1 }}{{ range $x = .ports }}{{ else }}none{{ end }}{{ $x }}", "443"},
    {"{{ $x := 1 }}{{ range $x = (index .clusters 1).nodes }}{{ else }}{{ $x }}{{ end }}", "[]"},
    {"{{ range .none }}{{ $y := 1 }}{{ else }}{{ $y }}{{ end }}",
     "EXEC: template: t:1:44: executing \"t\" at <$y>: undefined variable: $y"},
};

// The escapers of null and %x of floats.
inline constexpr Case kEscaperCases[] = {
    {"{{ html nil }}|{{ html .none }}|{{ .none | html }}|{{ html 1 nil \"<b>\" }}|{{ html }}|{{ html 1 2 }}",
     "&lt;no value&gt;|&lt;no value&gt;|&lt;no value&gt;|1&lt;no value&gt;&lt;b&gt;||1 2"},
    {"{{ urlquery nil }}|{{ .none | urlquery }}|{{ print nil }}", "%3Cno+value%3E|%3Cno+value%3E|<nil>"},
    {"{{ html (index .labels \"nope\") }}|{{ html .none .none }}|{{ printf \"%s\" nil }}|{{ $n := .none }}{{ html $n }}|"
     "{{ with $x := .none }}{{ else }}{{ html $x }}{{ end }}",
     "&lt;no value&gt;|&lt;no value&gt;&lt;no value&gt;|%!s(<nil>)|&lt;no value&gt;|&lt;no value&gt;"},
    {"{{ printf \"%x|%X|%x|%x|%x\" 3.0 3.0 1.0 0.0 -0.5 }}", "0x1.8p+01|0X1.8P+01|0x1p+00|0x0p+00|-0x1p-01"},
    {"{{ printf \"%x|%.2x|%.0x|%.0x|%10.1x|%-+9x|\" 0.1 0.1 1.5 2.5 1.0 2.0 }}",
     "0x1.999999999999ap-04|0x1.9ap-04|0x1p+01|0x1p+01| 0x1.0p+00|+0x1p+01 |"},
    {"{{ printf \"%x|%x|%x|%x\" 5e-324 1e300 .ratio 255 }}", "0x1p-1074|0x1.7e43c8800759cp+996|0x1.8p+00|ff"},
};

// Templates that do not parse, and the parser's error.
inline constexpr Case kParseErrorCases[] = {
    {"{{ .a ", "template: t:1: unclosed action"},
    {"{{ if .on }}x", "template: t:1: unexpected EOF"},
    {"x{{ end }}", "template: t:1: unexpected {{end}}"},
    {"{{ nofunc 1 }}", "template: t:1: function \"nofunc\" not defined"},
    {"{{ $x }}", "template: t:1: undefined variable \"$x\""},
    {"{{ $x = 1 }}", "template: t:1: undefined variable \"$x\""},
    {"{{ \"abc }}", "template: t:1: unterminated quoted string"},
    {"{{ break }}", "template: t:1: {{break}} outside {{range}}"},
    {"{{ 1 | 2 }}", "template: t:1: non executable command in pipeline stage 2"},
    {"{{ ( }}", "template: t:1: unclosed left paren"},
    {"{{ ) }}", "template: t:1: unexpected right paren"},
    {"{{ 3x }}", "template: t:1: bad number syntax: \"3x\""},
    {"{{/* x }}", "template: t:1: unclosed comment"},
    {"\n\n{{ # }}", "template: t:3: bad character U+0023"},
    {"{{}}", "template: t:1: missing value for command"},
    {"{{ define \"x\" }}{{ end }}", "template: t:1: {{define}} is not supported"},
};

// Templates that parse but fail to execute, and a text the error holds.
inline constexpr Case kExecutionErrorCases[] = {
    {"{{ index .ports 5 }}", "at <index>: error calling index: index out of range: 5"},
    {"{{ lt 1 \"a\" }}", "at <lt>: error calling lt: incompatible types for comparison"},
    {"{{ eq .ports .ports }}", "non-comparable type"},
    {"{{ len 3 }}", "error calling len: len of type int"},
    {"{{ not }}", "wrong number of args for not: want 1 got 0"},
    {"{{ .name 1 }}", "name is not a method but has arguments"},
    {"{{ .labels.app 1 }}", "app is not a method but has arguments"},
    {"{{ nil }}", "nil is not a command"},
    {"{{ call .name }}", "error calling call: non-function of type string"},
    {"{{ range .name }}{{ end }}", "range can't iterate over web"},
};

// Templates that go past a 100-byte output budget, and the error.
inline constexpr Case kBudgetCases[] = {
    // Ranges in ranges: 10^12 lines asked for.
    {"{{ range 1000000 }}{{ range 1000000 }}line\n{{ end }}{{ end }}",
     "template: t:1:39: executing \"t\" at <line\n>: rendered output exceeds the limit of 100 bytes"},
    {"{{ range 1000 }}{{ $.name }}{{ end }}",
     "template: t:1:17: executing \"t\" at <{{$.name}}>: rendered output exceeds the limit of 100 bytes"},
    // A text doubled in a range fails when it outgrows the budget, written or not.
    {"{{ $x := \"ab\" }}{{ range 64 }}{{ $x = printf \"%s%s\" $x $x }}{{ end }}",
     "template: t:1:39: executing \"t\" at <printf>: rendered output exceeds the limit of 100 bytes"},
};

}  // namespace tkctl::templates::cases
