# Declaring the steps of the demo disk build. Include once, then call lexo_disk_step for each
# step in the order they may depend on each other, and lexo_disk_finish at the end; all in the
# same directory (demo/), because one target collects the steps' stamps.
#
# lexo_disk_step(NAME
#   [SOURCES glob...]   sources under demo/ the step reads (globbed with CONFIGURE_DEPENDS)
#   [AFTER step...]     steps whose outputs it reads (steps not declared are skipped)
#   [DEPENDS item...]   further files or targets
#   [ARGS arg...]       extra arguments for `lexo_diskgen NAME`
#   [EXTRA])            not part of the disk: built by the target demo_extras (contact sheets)
#
# The step runs `lexo_diskgen NAME --source <demo> --build <build> ARGS...` when a source, the
# tool or a step it comes after changed; its stamp is <build>/demo/NAME.stamp.
set(LEXO_DEMO_SOURCE ${PROJECT_SOURCE_DIR}/demo)
set(LEXO_DISK_STAGE ${CMAKE_BINARY_DIR}/demo)
set(LEXO_DISK_ROOT ${CMAKE_BINARY_DIR}/disk)
set_property(GLOBAL PROPERTY LEXO_DISK_STEPS "")
set_property(GLOBAL PROPERTY LEXO_DISK_STAMPS "")
set_property(GLOBAL PROPERTY LEXO_DISK_EXTRA_STAMPS "")

function(lexo_disk_step name)
  cmake_parse_arguments(STEP "EXTRA" "" "SOURCES;AFTER;DEPENDS;ARGS" ${ARGN})
  set(sources)
  foreach(pattern IN LISTS STEP_SOURCES)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${LEXO_DEMO_SOURCE}/${pattern})
    list(APPEND sources ${found})
  endforeach()
  get_property(declared GLOBAL PROPERTY LEXO_DISK_STEPS)
  set(after)
  foreach(step IN LISTS STEP_AFTER)
    if(step IN_LIST declared)
      list(APPEND after ${LEXO_DISK_STAGE}/${step}.stamp)
    endif()
  endforeach()
  set(stamp ${LEXO_DISK_STAGE}/${name}.stamp)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND lexo_diskgen ${name} --source ${LEXO_DEMO_SOURCE} --build ${CMAKE_BINARY_DIR}
            ${STEP_ARGS}
    DEPENDS ${sources} lexo_diskgen ${after} ${STEP_DEPENDS}
    COMMENT "Demo disk: ${name}"
    VERBATIM)
  set_property(GLOBAL APPEND PROPERTY LEXO_DISK_STEPS ${name})
  if(STEP_EXTRA)
    set_property(GLOBAL APPEND PROPERTY LEXO_DISK_EXTRA_STAMPS ${stamp})
  else()
    set_property(GLOBAL APPEND PROPERTY LEXO_DISK_STAMPS ${stamp})
  endif()
endfunction()

# A manifest for files the build makes outside lexo_diskgen (the program, the databases), so
# the checker knows them. Paths relative to the build folder.
function(lexo_disk_manifest name)
  list(JOIN ARGN "\n" lines)
  file(CONFIGURE OUTPUT ${LEXO_DISK_STAGE}/${name}.manifest CONTENT "${lines}\n" @ONLY)
endfunction()

function(lexo_disk_finish)
  get_property(stamps GLOBAL PROPERTY LEXO_DISK_STAMPS)
  get_property(extras GLOBAL PROPERTY LEXO_DISK_EXTRA_STAMPS)
  add_custom_target(demo_disk ALL DEPENDS ${stamps})
  add_custom_target(demo_extras DEPENDS ${extras})
  add_dependencies(demo_extras demo_disk)
endfunction()
