# velnor_headers(TARGET SCOPE PATH...): lets TARGET's sources (PRIVATE), or
# also whatever links TARGET (PUBLIC, INTERFACE), include "PATH/..." (a
# folder) or "PATH" (a file), the PATHs relative to the source tree.  The
# include root is a folder of TARGET's own in the build tree holding links to
# those PATHs and nothing else, so that a header a target does not link is not
# found at all: the build, not only habit, keeps table/ from including
# dialogue/ and model/ from including anything outside the model.  One call
# for each target: the root is made afresh at each configure.
function(velnor_headers target scope)
  set(root ${PROJECT_BINARY_DIR}/include/${target})
  # A link left from an earlier configure would let the target include what
  # it no longer links; and where a folder's link stood, a file's link made
  # inside it would land in the source tree, over the file itself.  Only
  # the links go, never what they point to.
  file(REMOVE_RECURSE ${root})
  foreach(path IN LISTS ARGN)
    get_filename_component(parent ${root}/${path} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${path} ${root}/${path} SYMBOLIC)
  endforeach()
  target_include_directories(${target} ${scope} ${root})
endfunction()
