# The program's libraries and programs, each declared once with what it
# links: that one list also makes its include root. Every library sees,
# through a folder of its own in the build folder, only its own source
# folder and the folders of the libraries it links (and of theirs), each as
# one link. An include of a folder above it ("render/..." from raster/, say)
# then finds no such file and the build stops there.
#
#   kv_library(NAME [INTERFACE | MODULE] FOLDER FOLDER [SOURCES FILE...] [DEPENDS TARGET...])
#   kv_program(NAME SOURCES FILE... DEPENDS TARGET...)
#
# DEPENDS names project libraries and outside ones (Qt6::Gui, JPEG::JPEG,
# ...) alike; only the project's bring folders with them. A static library
# passes its links on to what links it; a module and a program keep theirs.
# Tests, benchmarks and fuzz targets take the whole source tree instead
# (kv_whole_tree).

# The folders a target of the project sees: its own and its links'.
function(kv_seen_folders out folder)
  set(seen ${folder})
  foreach(dep IN LISTS ARGN)
    if(TARGET ${dep})
      get_target_property(dep_seen ${dep} KV_SEES)
      if(dep_seen)
        list(APPEND seen ${dep_seen})
      endif()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES seen)
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# A folder in the build folder holding a link to each seen folder, and
# nothing else, as the target's only way into the source tree.
function(kv_include_root target)
  set(root ${PROJECT_BINARY_DIR}/include_roots/${target})
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root})
  foreach(folder IN LISTS ARGN)
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  endforeach()
  target_include_directories(${target} PRIVATE ${root})
endfunction()

# Links target with deps and gives it the include root they make.
function(kv_wire target folder)
  kv_seen_folders(seen "${folder}" ${ARGN})
  set_target_properties(${target} PROPERTIES KV_SEES "${seen}")
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_link_libraries(${target} INTERFACE ${ARGN})
    return()
  elseif(type STREQUAL "STATIC_LIBRARY")
    target_link_libraries(${target} PUBLIC ${ARGN})
  else()
    target_link_libraries(${target} PRIVATE ${ARGN})
  endif()
  kv_include_root(${target} ${seen})
endfunction()

function(kv_library name)
  cmake_parse_arguments(arg "INTERFACE;MODULE" "FOLDER" "SOURCES;DEPENDS" ${ARGN})
  if(arg_INTERFACE)
    add_library(${name} INTERFACE)
  elseif(arg_MODULE)
    add_library(${name} MODULE ${arg_SOURCES})
  else()
    add_library(${name} STATIC ${arg_SOURCES})
  endif()
  kv_wire(${name} "${arg_FOLDER}" ${arg_DEPENDS})
endfunction()

function(kv_program name)
  cmake_parse_arguments(arg "" "FOLDER" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name} ${arg_SOURCES})
  kv_wire(${name} "${arg_FOLDER}" ${arg_DEPENDS})
endfunction()

# The whole source tree, for what tests and measures every layer.
function(kv_whole_tree target)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
endfunction()
