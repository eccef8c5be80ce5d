// FakeHub <-> FakeSpoke: the name, labels and annotations, set also when empty.
#include "pkg/hub/conversion/types/storage/fake/fake.h"

#include "pkg/hub/conversion/types/hub/fake/fake.h"

namespace tkctl::hub::storage::fake {

Result<void> fakeConvertor::To(fakepb::FakeHub& hub, FakeSpoke& s) {
  auto& md = *hub.metadata.get();
  md.name = s.Name;
  md.labels = s.Labels;
  md.annotations = s.Annotations;
  return {};
}

Result<void> fakeConvertor::From(const fakepb::FakeHub& hub, FakeSpoke& s) {
  s.Name = hub.metadata->name;
  s.Labels = hub.metadata->labels;
  s.Annotations = hub.metadata->annotations;
  return {};
}

utils::Result<void> AddToScheme(Scheme& scheme) {
  return Registered::Add(scheme);
}

}  // namespace tkctl::hub::storage::fake
