// The values files of the renderer's tests: two that merge (the first file that sets a key
// wins), one that is no YAML and one that is no mapping. Shared by the tests and the YAML
// reader's fuzz seeds.
#pragma once

namespace tkctl::templates::cases {

struct ValuesFile {
  const char* name;
  const char* text;
};

inline constexpr ValuesFile kValuesFiles[] = {
    {"v1.yaml",
     "a: first\nversion: \"1.10\"\nreplicas: 0\nb:\n  x: 1\n  common: first\n"
     "quoted: [\"p\", \"q\"]\nnumbers: [1, 2]\nstamp: \"20240131T120000\"\n"},
    {"v2.yaml", "a: second\nreplicas: 5\nb:\n  w: 2\n  common: second\nflag: yes\ncount: \"3\"\n"},
    {"bad.yaml", "a: [1, 2\n"},
    {"list.yaml", "- 1\n- 2\n"},
};

}  // namespace tkctl::templates::cases
