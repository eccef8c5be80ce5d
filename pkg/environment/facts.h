// The facts of the environment-manager kinds as their rows and members name them: declared here
// rather than read from the group's client header, which parses every record and kind class of
// the group (a CPU-second or more of each unit) for the address of a constant. A name that
// drifted from its definition fails the link.
#pragma once

#include "pkg/hub/client/typed/facts.h"

namespace tkctl::hub::client::typed {

extern const KindFacts ConfigContextFacts;
extern const KindFacts DriverFacts;
extern const KindFacts EnvironmentFacts;
extern const KindFacts EnvironmentTemplateFacts;
extern const KindFacts ResourceTemplateFacts;
extern const KindFacts WorkflowHandlerFacts;

}  // namespace tkctl::hub::client::typed
