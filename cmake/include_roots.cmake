# Include roots: every library of the program sees, through a folder of its
# own in the build folder, only its own source folder and the folders below
# it, each as one link. An include of a folder above it ("render/..." from
# raster/, say) then finds no such file and the build stops there.
#
#   kv_include_root(TARGET FOLDER...)
#
# Tests, benchmarks and fuzz targets take the whole source tree instead.
function(kv_include_root target)
  set(root ${PROJECT_BINARY_DIR}/include_roots/${target})
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root})
  foreach(folder IN LISTS ARGN)
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  endforeach()
  target_include_directories(${target} PRIVATE ${root})
endfunction()

# The whole source tree, for what tests and measures every layer.
function(kv_whole_tree target)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
endfunction()
