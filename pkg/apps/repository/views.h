// The tables of the repository REST road as view rows: repositories, and the result of a
// validation by agent. Each item is the record's JSON form.
#pragma once

#include <ostream>
#include <vector>

#include "pkg/services/printer/view.h"
#include "proto/models/repository.rec.h"

namespace tkctl::repository {

extern const printer::StaticViewRow kRepositoryView;
extern const printer::StaticViewRow kRepositoryValidationView;

void PrintRepos(const std::vector<models::Repository>& repos, std::ostream& out);
// One row per agent; a reply without results by agent gives one row of the overall result.
void PrintRepoValidationResult(const models::RepositoryValidationResponse& result, std::ostream& out);

}  // namespace tkctl::repository
