/*
 * Pins the exact wording of the resource and upload errors, and the conversion to utils::Error,
 * where Wrap puts a prefix before that wording.
 */
#include "pkg/runtime/rerror/rerror.h"

#include <gtest/gtest.h>

namespace tkctl::rerror {
namespace {

TEST(Rerror, Texts) {
  EXPECT_EQ(ResourceNotFound({.Type = "cluster", .Name = "c1"}).Text(), "resource c1 of type cluster not found");
  // An empty Reason drops the whole second line, its line break included; the next case shows it
  // filled.
  EXPECT_EQ(CrudErr({.Type = "project", .Name = "p", .Op = "create", .Reason = ""}).Text(),
            "could not complete operation create on resource p of type project");
  EXPECT_EQ(CrudErr({.Type = "project", .Name = "p", .Op = "delete", .Reason = "in use"}).Text(),
            "could not complete operation delete on resource p of type project\nReason: in use");
  EXPECT_EQ(FileUploadErr({.FileName = "a.yaml"}).Text(), "could not upload file a.yaml");
}

TEST(Rerror, ConvertsToErrorValue) {
  utils::Error e = ResourceNotFound{.Type = "t", .Name = "n"};
  EXPECT_EQ(e.Wrap("get").Text(), "get: resource n of type t not found");
}

}  // namespace
}  // namespace tkctl::rerror
